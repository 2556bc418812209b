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
      write(*,  610 ) r
  610 format('r=',f0.4)
      write(*,  620 ) int(r)
  620 format('d:',i0)
      h=255.75d0
      write(*,  630 ) int(h)
  630 format('x:',z0)
      e=1234.5d0
      write(*,  640 ) e
  640 format('e:',e12.4)
      write(*,  650 ) e
  650 format('e3:',e10.3)
      write(*,  660 ) r
  660 format('f:',f0.4)
      q=3.14159d0
      write(*,  670 ) q
  670 format('f3:',f0.3)
      write(*,  680 ) a(i)
  680 format('a[i]=',i0)
      b(i)=q*2
      write(*,  690 ) b(i)
  690 format('b:',f0.2)
      r=sqrt(dble(16.0d0))
      write(*,  700 ) r
  700 format('sqrt=',f0.1)
      r=pow(dble(2.0d0),dble(10.0d0))
      write(*,  710 ) int(r)
  710 format('pow=',i0)
      m=mod(int(17),int(5))
      write(*,  720 ) m
  720 format('mod=',i0)
      r=floor(dble(3.7d0))
      write(*,  730 ) r
  730 format('floor=',f0.1)
      r=abs(-2.5d0)
      write(*,  740 ) r
  740 format('abs=',f0.1)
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
      write(*,  760 ) r
  760 format('tan=',f0.1)
      write(*,  770 ) x,r
  770 format('several ',i0,' and ',f0.4)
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
