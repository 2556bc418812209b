c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
c     t a m a r i s k 1.21
c       作成日  ：01月02日 03時04分
c       作成者  ：(未記入)
c       コメント：(未記入)
c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

c     main-Routine (メインルーチンです)

c     ** 変数 **
      integer x
      integer n
      integer s
      integer k
c     j89f19094 : 回数
      integer j89f19094

c     -------------------(以下ループ用変数)
      integer loop00
c     -------------------(ここまで)
      x = 0
      n = 0
      s = 0
      k = 0
      j89f19094 = 0
      loop00 = 0
c     
c     ** プログラムここから **
      x=5
c     もし、x が 3より大きい時ならば
      if (x.gt.3) then
c     YES 処理
c     もし、x が 5と等しい時ならば
      if (x.eq.5) then
c     YES 処理
      write(*,  600 ) 
  600 format('five')
      else
c     NO 処理
      write(*,  610 ) 
  610 format('not five')
      endif
c     条件文終わり
      else
c     NO 処理
c     もし、x が 0より小さい時ならば
      if (x.lt.0) then
c     YES 処理
      write(*,  620 ) 
  620 format('negative')
      else
c     NO 処理
      write(*,  630 ) 
  630 format('small')
      endif
c     条件文終わり
      endif
c     条件文終わり
c     もし、x が 0より小さいまたは x が 5と等しいまたは x が 100より大 
c     きい時ならば
      if (x.lt.0 .or. x.eq.5 .or. x.gt.100) then
c     YES 処理
      write(*,  640 ) 
  640 format('or ok')
      else
c     NO 処理
      endif
c     条件文終わり
c     もし、x が 0より大きいかつ x が 10より小さい時ならば
      if (x.gt.0 .and. x.lt.10) then
c     YES 処理
      else
c     NO 処理
      write(*,  650 ) 
  650 format('and ng')
      endif
c     条件文終わり
      loop00=0
   33 if (loop00.ge.(3)) go to   31
      j89f19094=loop00
      write(*,  660 ) j89f19094
  660 format('回数=',i0)
   30 continue
      loop00=loop00+1
      go to   33
   31 continue
      s=0
   35 continue
c     s が 100より小さい時の間繰り返し
      if (s.ge.100) go to   36 
      s=s+3
c     もし、s が 6と等しい時ならば
      if (s.eq.6) then
c     YES 処理
      go to   35
      else
c     NO 処理
      endif
c     条件文終わり
c     もし、s が 10より大きい時ならば
      if (s.gt.10) then
c     YES 処理
      go to   36
      else
c     NO 処理
      endif
c     条件文終わり
      write(*,  670 ) s
  670 format('s=',i0)
   50 continue
      go to   35
   36 continue
      k=0
   55 continue
c     k が 3以上 または k が 10と等しい時まで繰り返し
      k=k+1
c     もし、k が 1と等しい時ならば
      if (k.eq.1) then
c     YES 処理
      go to   57
      else
c     NO 処理
      endif
c     条件文終わり
      write(*,  680 ) k
  680 format('k=',i0)
   65 continue
   57 continue
      if (k.lt.3 .and. k.ne.10) go to   55 
   56 continue
   70 continue
c     k が 5以上 かつ k が 0より大きい時まで繰り返し
      k=k+1
      if (k.lt.5 .or. k.le.0) go to   70 
      write(*,  690 ) k
  690 format('k=',i0)
   75 continue
c     (true)時の間繰り返し
      if (.false.) go to   76 
      k=k+1
c     もし、k が 7より大きい時ならば
      if (k.gt.7) then
c     YES 処理
      go to   76
      else
c     NO 処理
      endif
c     条件文終わり
   85 continue
      go to   75
   76 continue
      write(*,  700 ) k
  700 format('k=',i0)
      n=0
   90 continue
      n=n+1
      write(*,  710 ) n
  710 format('n=',i0)
c     もし、n が 3より小さい時ならば
      if (n.lt.3) then
c     YES 処理
      go to   90
      else
c     NO 処理
      endif
c     条件文終わり
      go to  100
      write(*,  720 ) 
  720 format('skipped')
  100 continue
      write(*,  730 ) 
  730 format('after goto')
c     もし、n が 3と等しい時ならば
      if (n.eq.3) then
c     YES 処理
      write(*,  740 ) 
  740 format('end')
      stop
      else
c     NO 処理
      endif
c     条件文終わり
      write(*,  750 ) 
  750 format('not reached')
      stop
      end
c     ** プログラムここまで **
      
