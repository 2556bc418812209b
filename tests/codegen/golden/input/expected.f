c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
c     t a m a r i s k 1.21
c       作成日  ：01月02日 03時04分
c       作成者  ：(未記入)
c       コメント：(未記入)
c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

c     main-Routine (メインルーチンです)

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
      write(*,*) '整数を入力してください'
      call readInteger(x)
      write(*,*) '実数を入力してください'
      call readDouble(r)
      write(*,*) '値を "a[i]" に (100%) \'
      call readInteger(a(i))
      write(*,*) '大きな実数'
      call readDouble(big)
      write(*,  600 ) x,r,a(i)
  600 format('x=',i0,' r=',f0.4,' a[i]=',i0)
      write(*,  610 ) big
  610 format('big=',f0.1)
      write(*,*) 'もう入力はありません'
      call readInteger(x)
      write(*,  620 ) x
  620 format('x=',i0)
      stop
      end
c     ** プログラムここまで **
      
c     ---- 以下自動生成関数 ----
c     *- 読み込み -------------*
      subroutine readInteger(val)
      integer val
      double precision d
      character*256 buf
      buf = ' '
      read(*,'(a)',end=1) buf
    1 d = 0
      read(buf,*,err=2,end=2) d
    2 val = int(d)
      return
      end
      subroutine readDouble(val)
      double precision val
      double precision d
      character*256 buf
      buf = ' '
      read(*,'(a)',end=1) buf
    1 d = 0
      read(buf,*,err=2,end=2) d
    2 val = d
      return
      end
