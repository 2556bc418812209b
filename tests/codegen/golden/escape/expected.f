c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
c     t a m a r i s k 1.21
c       作成日  ：01月02日 03時04分
c       作成者  ：(未記入)
c       コメント：(未記入)
c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

c     main-Routine (メインルーチンです)

c     ** 変数 **
      integer i
      integer j
      integer c

c     -------------------(以下ループ用変数)
      integer loop00
      integer loop01
c     -------------------(ここまで)
      i = 0
      j = 0
      c = 0
      loop00 = 0
      loop01 = 0
c     
c     ** プログラムここから **
      c=4
    5 continue
      c=c-1
      loop00=0
   13 if (loop00.ge.(3)) go to   11
      i=loop00
      loop01=0
   18 if (loop01.ge.(3)) go to   16
      j=loop01
c     もし、i が cと等しいかつ j が 2と等しい時ならば
      if (i.eq.c .and. j.eq.2) then
c     YES 処理
      go to   30
      else
c     NO 処理
      endif
c     条件文終わり
   15 continue
      loop01=loop01+1
      go to   18
   16 continue
   10 continue
      loop00=loop00+1
      go to   13
   11 continue
      write(*,  600 ) c
  600 format('not found c=',i0)
c     もし、c が 1より大きい時ならば
      if (c.gt.1) then
c     YES 処理
      go to    5
      else
c     NO 処理
      endif
c     条件文終わり
      go to   35
   30 continue
      write(*,  610 ) i,j,c
  610 format('found i=',i0,' j=',i0,' c=',i0)
   35 continue
      write(*,  620 ) 
  620 format('done')
      stop
      end
c     ** プログラムここまで **
      
