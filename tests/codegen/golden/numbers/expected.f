c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
c     t a m a r i s k 1.21
c       作成日  ：01月02日 03時04分
c       作成者  ：表ソ太郎
c       コメント：表示の書式と関数
c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

c     main-Routine (メインルーチンです)

c     ** 乱数用 **
      common/dat/ rdm
      real rdm
      double precision pow
      character*64 realText
c     ** 変数 **
      integer x
      double precision r
      double precision h
      double precision e
      double precision q
      integer m
      integer i
      integer a
      dimension a(0:4)
      double precision b
      dimension b(0:2)

c     -------------------(以下ループ用変数)
c     -------------------(ここまで)
      x = 0
      r = 0
      h = 0
      e = 0
      q = 0
      m = 0
      i = 0
      a = 0
      b = 0
c     ** 乱数用 **
      rdm = 0.1641
c     
c     ** プログラムここから **
      x=7
      i=2
      a(i)=x*3
      write(*,  600 ) x
  600 format('x=',i0)
      r=2.5d0
      write(*,  610 ) trim(realText(r,0,6,0))
  610 format('r=',a)
      write(*,  620 ) int(r)
  620 format('d:',i0)
      h=255.75d0
      write(*,  630 ) int(h)
  630 format('x:',z0)
      e=1234.5d0
      write(*,  640 ) trim(realText(e,0,6,2))
  640 format('e:',a)
      write(*,  650 ) trim(realText(e,0,3,2))
  650 format('e3:',a)
      write(*,  660 ) trim(realText(r,0,6,1))
  660 format('f:',a)
      q=3.14159d0
      write(*,  670 ) trim(realText(q,8,3,1))
  670 format('f3:',a)
      write(*,  680 ) a(i)
  680 format('a[i]=',i0)
      b(i)=q*2
      write(*,  690 ) trim(realText(b(i),8,2,1))
  690 format('b:',a)
      r=sqrt(dble(16.0d0))
      write(*,  700 ) trim(realText(r,8,1,1))
  700 format('sqrt=',a)
      r=pow(dble(2.0d0),dble(10.0d0))
      write(*,  710 ) int(r)
  710 format('pow=',i0)
      m=mod(int(17),int(5))
      write(*,  720 ) m
  720 format('mod=',i0)
      r=floor(dble(3.7d0))
      write(*,  730 ) trim(realText(r,8,1,1))
  730 format('floor=',a)
      r=abs(-2.5d0)
      write(*,  740 ) trim(realText(r,8,1,1))
  740 format('abs=',a)
      r=random()
c     もし、r が 0以上 かつ r が 1より小さい時ならば
      if (r.ge.0 .and. r.lt.1) then
c     YES 処理
      write(*,  750 ) 
  750 format('random ok')
      else
c     NO 処理
      endif
c     条件文終わり
      r=tanh(dble(0.0d0))+tan(dble(0.0d0))
      write(*,  760 ) trim(realText(r,8,1,1))
  760 format('tan=',a)
      write(*,  770 ) x,trim(realText(r,0,6,0))
  770 format('several ',i0,' and ',a)
      stop
      end
c     ** プログラムここまで **
      
c     ---- 以下自動生成関数 ----
c     *- べき乗 ---------------*
c     | Fortranでは p**q とも書けます
      double precision function pow(p,q)
      double precision p,q
      pow = p**q
      return
      end
c     *- 切り捨て -------------*
      function floor(p)
      floor = aint(p)
      return
      end
c     *- 乱数 ----------------*
      function random()
      common/dat/ rdm
      rdm = 4.*rdm*(1.-rdm)
      random = rdm
      return
      end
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
