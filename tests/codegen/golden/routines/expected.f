c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
c     t a m a r i s k 1.21
c       作成日  ：01月02日 03時04分
c       作成者  ：(未記入)
c       コメント：(未記入)
c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

c     hyouji-Routine (値を表示します)

      subroutine hyouji(atai)
      integer atai
      integer nibai
c     
c     ** プログラムここから **
      write(*,  600 ) atai
  600 format('値は',i0)
      return
      end
c     ** プログラムここまで **
      
c     nibai-Routine (二倍を返します)

      integer function nibai(atai)
      integer atai
c     ** 変数 **
c     この変数に関数の値を代入してください
      integer retValue

c     -------------------(以下ループ用変数)
c     -------------------(ここまで)
      retValue = 0
c     
c     ** プログラムここから **
      retValue=atai*2
c     もし、atai＞100 の時ならば
      if (atai.gt.100) then
c     YES 処理
      write(*,  610 ) 
  610 format('big')
      else
c     NO 処理
      endif
c     条件文終わり
      nibai = retValue
      return
      end
c     ** プログラムここまで **
      
c     main-Routine (メインルーチンです)

      integer nibai
c     ** 変数 **
      integer x

c     -------------------(以下ループ用変数)
c     -------------------(ここまで)
      x = 0
c     
c     ** プログラムここから **
      x=4
      x = nibai(x)
      hyouji(x)
c     もし、x＝8 の時ならば
      if (x.eq.8) then
c     YES 処理
      write(*,  620 ) 
  620 format('ok')
      else
c     NO 処理
      endif
c     条件文終わり
      go to   10
      write(*,  630 ) 
  630 format('skipped')
   10 continue
      write(*,  640 ) 
  640 format('done')
      stop
      end
c     ** プログラムここまで **
      
