       >>SOURCE FORMAT IS FREE
 IDENTIFICATION DIVISION.
 PROGRAM-ID. hello.
 ENVIRONMENT DIVISION.
 DATA DIVISION.
 WORKING-STORAGE SECTION.
*>    _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
*>    t a m a r i s k 1.21
*>      作成日  ：01月02日 03時04分
*>      作成者  ：(未記入)
*>      コメント：(未記入)
*>    _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

*>    main-Routine (メインルーチンです)

 PROCEDURE DIVISION.
*>    ** プログラムここから **
*>    挨拶を表示します */ 閉じ記号も書けます
      DISPLAY "Hello, world"
      DISPLAY "こんにちは、ソースの世界"
      STOP RUN.
*>    ** プログラムここまで **
  
