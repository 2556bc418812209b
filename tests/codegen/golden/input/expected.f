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
      subroutine readDouble(val)
      double precision val
      character*256 buf
      logical ended
      data ended /.false./
      val = 0
      if (ended) return
      read(*,'(a)',end=1) buf
      read(buf,*,err=2,end=2) val
      return
    1 ended = .true.
    2 val = 0
      return
      end
      subroutine readInteger(val)
      integer val
      double precision d
      call readDouble(d)
      val = int(d)
      return
      end
