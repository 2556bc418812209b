c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
c     t a m a r i s k 1.21
c       作成日  ：01月02日 03時04分
c       作成者  ：(未記入)
c       コメント：(未記入)
c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

c     main-Routine (メインルーチンです)

c     ** 変数 **
      integer i
      integer k
      integer r3
      integer r5

c     -------------------(以下ループ用変数)
      integer loop00
c     -------------------(ここまで)
      i = 0
      k = 0
      r3 = 0
      r5 = 0
      loop00 = 0
c     
c     ** プログラムここから **
      loop00=0
    8 if (loop00.ge.(15)) go to    6
      i=loop00
      k=i+1
      r3=mod(int(k),int(3))
      r5=mod(int(k),int(5))
c     もし、r3 が 0と等しいかつ r5 が 0と等しい時ならば
      if (r3.eq.0 .and. r5.eq.0) then
c     YES 処理
      write(*,  600 ) 
  600 format('FizzBuzz')
      else
c     NO 処理
c     もし、r3 が 0と等しい時ならば
      if (r3.eq.0) then
c     YES 処理
      write(*,  610 ) 
  610 format('Fizz')
      else
c     NO 処理
c     もし、r5 が 0と等しい時ならば
      if (r5.eq.0) then
c     YES 処理
      write(*,  620 ) 
  620 format('Buzz')
      else
c     NO 処理
      write(*,  630 ) k
  630 format(i0)
      endif
c     条件文終わり
      endif
c     条件文終わり
      endif
c     条件文終わり
    5 continue
      loop00=loop00+1
      go to    8
    6 continue
      stop
      end
c     ** プログラムここまで **
      
c     ---- 以下自動生成関数 ----
