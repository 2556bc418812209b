c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
c     t a m a r i s k 1.21
c       作成日  ：01月02日 03時04分
c       作成者  ：(未記入)
c       コメント：(未記入)
c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

c     main-Routine (メインルーチンです)

      character*64 realText
c     ** 変数 **
      integer n
      integer i
      integer j
      integer p
c     j8d878c76 : 合計
      integer j8d878c76
      integer q
      double precision avg
      double precision t
      integer a
      dimension a(0:4)
      double precision w
      dimension w(0:2)

c     -------------------(以下ループ用変数)
      integer loop00
      integer loop01
      integer loop02
      integer loop03
      integer loop04
c     -------------------(ここまで)
      n = 0
      i = 0
      j = 0
      p = 0
      j8d878c76 = 0
      q = 0
      avg = 0
      t = 0
      a = 0
      w = 0
      loop00 = 0
      loop01 = 0
      loop02 = 0
      loop03 = 0
      loop04 = 0
c     
c     ** プログラムここから **
      write(*,'(a)') '何段まで表示しますか'
      call readInteger(n)
      loop00=0
    8 if (loop00.ge.(n)) go to    6
      i=loop00
      loop01=0
   13 if (loop01.ge.(3)) go to   11
      j=loop01
c     もし、j が 1と等しい時ならば
      if (j.eq.1) then
c     YES 処理
      go to   10
      else
c     NO 処理
      endif
c     条件文終わり
      p=(i+1)*(j+1)
      write(*,  600 ) p
  600 format('積=',i0)
   20 continue
   10 continue
      loop01=loop01+1
      go to   13
   11 continue
c     もし、i が 1と等しい時ならば
      if (i.eq.1) then
c     YES 処理
      go to    6
      else
c     NO 処理
      endif
c     条件文終わり
   30 continue
    5 continue
      loop00=loop00+1
      go to    8
    6 continue
      loop02=0
   38 if (loop02.ge.(5)) go to   36
      i=loop02
      a(i)=i*i-3
   35 continue
      loop02=loop02+1
      go to   38
   36 continue
      loop03=0
   43 if (loop03.ge.(3)) go to   41
      i=loop03
      write(*,'(a)') '重さ'
      call readDouble(w(i))
   40 continue
      loop03=loop03+1
      go to   43
   41 continue
      j8d878c76=0
      loop04=0
   48 if (loop04.ge.(5)) go to   46
      i=loop04
      j8d878c76=j8d878c76+a(i)
   45 continue
      loop04=loop04+1
      go to   48
   46 continue
      write(*,  610 ) j8d878c76
  610 format('合計=',i0)
      q=j8d878c76/4
      write(*,  620 ) q
  620 format('q=',i0)
      avg=(w(0)+w(1)+w(2))/3.0d0
      write(*,  630 ) trim(realText(avg,8,2,1))
  630 format('avg=',a)
      q=0-j8d878c76
      write(*,  640 ) q,a(0)
  640 format('neg=',i0,' ',i0)
      t=q*1.5d0
      write(*,  650 ) trim(realText(t,8,1,1)),trim(realText(t,0,2
     &,2))
  650 format('t=',a,' e=',a)
      i=0
   50 continue
c     i が 10より小さいかつ a[i] が 10より小さい時の間繰り返し
      if (i.ge.10 .or. a(i).ge.10) go to   51 
      i=i+1
      go to   50
   51 continue
      write(*,  660 ) i
  660 format('first big at ',i0)
   55 continue
c     i が 0以下 または 合計 が 1000より大きい時まで繰り返し
      i=i-1
      j8d878c76=j8d878c76*2
      if (i.gt.0 .and. j8d878c76.le.1000) go to   55 
      write(*,  670 ) i,j8d878c76
  670 format('i=',i0,' 合計=',i0)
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
