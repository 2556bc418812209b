c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
c     t a m a r i s k 1.21
c       作成日  ：01月02日 03時04分
c       作成者  ：(未記入)
c       コメント：(未記入)
c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

c     main-Routine (メインルーチンです)

      character*64 realText
c     ** 変数 **
      integer x
      double precision r
      double precision big
      integer i
      integer a
      dimension a(0:2)

c     -------------------(以下ループ用変数)
c     -------------------(ここまで)
      x = 0
      r = 0
      big = 0
      i = 0
      a = 0
c     
c     ** プログラムここから **
      i=1
      write(*,'(a)') '整数を入力してください'
      call readInteger(x)
      write(*,'(a)') '実数を入力してください'
      call readDouble(r)
      write(*,'(a)') '値を "a[i]" に (100%) \'
      call readInteger(a(i))
      write(*,'(a)') '大きな実数'
      call readDouble(big)
      write(*,  600 ) x,trim(realText(r,0,6,0)),a(i)
  600 format('x=',i0,' r=',a,' a[i]=',i0)
      write(*,  610 ) trim(realText(big,8,1,1))
  610 format('big=',a)
      write(*,'(a)') 'もう入力はありません'
      call readInteger(x)
      write(*,  620 ) x
  620 format('x=',i0)
      stop
      end
c     ** プログラムここまで **
      
c     ---- 以下自動生成関数 ----
c     *- 実数の表示 ----------*
      character*64 function realText(v,w,d,form)
      double precision v
      integer w,d,form,k
      character*64 t
      character*16 f
      write(f,'(a,i0,a)') '(f60.',d,')'
      if (form.eq.2) write(f,'(a,i0,a)') '(es60.',d,'e3)'
      write(t,f) v
      t = adjustl(t)
      if (t(1:1).eq.'.') t = '0'//t
      if (t(1:2).eq.'-.') t = '-0'//t(2:)
      k = index(t,'E')
      if (k.gt.0) t(k:k) = 'e'
      if (k.gt.0 .and. t(k+2:k+2).eq.'0') t(k+2:) = t(k+3:)
      k = index(t,'.')
      if (d.eq.0) t(k:) = t(k+1:)
      if (form.ne.0 .and. t(1:1).ne.'-') t = '+'//t
      realText = t
      k = w-len_trim(t)
      if (k.gt.0) realText = repeat(' ',k)//t
      return
      end
c     *- 読み込み -------------*
      subroutine readLine(b,n)
      character*255 b
      integer n
      logical ended
      data ended /.false./
      b = ' '
      n = 0
      if (ended) return
      read(*,'(a)',advance='no',size=n,eor=1,end=2) b
    1 return
    2 ended = .true.
      n = 0
      return
      end
      subroutine readStart(b,n,p,neg)
      character*255 b
      integer n,p
      logical neg
      p = 1
    1 if (p.le.n) then
      if (index(' '//char(9)//char(11)//char(12)//char(13),b(p:p)
     &).gt.0) then
      p = p+1
      go to 1
      endif
      endif
      neg = .false.
      if (p.le.n) then
      if (index('+-',b(p:p)).gt.0) then
      neg = b(p:p).eq.'-'
      p = p+1
      endif
      endif
      return
      end
      integer function digitAt(b,n,p,base)
      character*255 b
      integer n,p,base
      digitAt = -1
      if (p.le.n) digitAt = index('0123456789abcdefABCDEF',b(p:p)
     &)-1
      if (digitAt.ge.16) digitAt = digitAt-6
      if (digitAt.ge.base) digitAt = -1
      return
      end
      subroutine readInteger(val)
      integer val,n,p,d,digitAt
      integer*8 m
      character*255 b
      logical neg,over
      call readLine(b,n)
      call readStart(b,n,p,neg)
      val = 0
      m = 0
      over = .false.
      d = digitAt(b,n,p,10)
      if (d.lt.0) return
    1 if (m.gt.(huge(m)-d)/10) over = .true.
      if (.not.over) m = m*10+d
      p = p+1
      d = digitAt(b,n,p,10)
      if (d.ge.0) go to 1
      if (neg) m = -m
      if (over .and. .not.neg) m = huge(m)
      if (over .and. neg) m = 0
      m = iand(m,4294967295_8)
      if (m.ge.2147483648_8) m = m-4294967296_8
      val = int(m)
      return
      end
      subroutine readDouble(val)
      double precision val
      integer n,p,q,e,k,s,x,d,f,digitAt
      integer*8 m
      character*255 b
      logical neg
      call readLine(b,n)
      call readStart(b,n,p,neg)
      val = 0
      if (p+1.le.n) then
      if (b(p:p+1).eq.'0x' .or. b(p:p+1).eq.'0X') go to 5
      endif
      q = p
      k = 0
      f = 0
    1 if (digitAt(b,n,q,10).ge.0) then
      k = k+1
      q = q+1
      go to 1
      endif
      if (f.eq.0 .and. q.le.n) then
      if (b(q:q).eq.'.') then
      f = 1
      q = q+1
      go to 1
      endif
      endif
      if (k.eq.0) return
      e = q
      if (q.le.n) then
      if (index('eE',b(q:q)).gt.0) then
      e = q+1
      if (e.le.n) then
      if (index('+-',b(e:e)).gt.0) e = e+1
      endif
      if (digitAt(b,n,e,10).lt.0) e = q
    2 if (digitAt(b,n,e,10).ge.0) then
      e = e+1
      go to 2
      endif
      endif
      endif
      read(b(p:e-1),*,err=9) val
      if (neg) val = -val
      return
    9 val = 0
      return
    5 q = p+2
      m = 0
      k = 0
      s = 0
      f = 0
    6 d = digitAt(b,n,q,16)
      if (d.ge.0) then
      k = k+1
      if (m.lt.576460752303423488_8) then
      m = m*16+d
      s = s-4*f
      else
      s = s+4*(1-f)
      endif
      q = q+1
      go to 6
      endif
      if (f.eq.0 .and. q.le.n) then
      if (b(q:q).eq.'.') then
      f = 1
      q = q+1
      go to 6
      endif
      endif
      if (k.eq.0) return
      if (q.le.n) then
      if (index('pP',b(q:q)).gt.0) then
      e = q+1
      k = 1
      if (e.le.n) then
      if (b(e:e).eq.'-') k = -1
      if (index('+-',b(e:e)).gt.0) e = e+1
      endif
      x = 0
    7 d = digitAt(b,n,e,10)
      if (d.ge.0) then
      if (x.lt.100000) x = x*10+d
      e = e+1
      go to 7
      endif
      s = s+k*x
      endif
      endif
      val = scale(dble(m),s)
      if (neg) val = -val
      return
      end
