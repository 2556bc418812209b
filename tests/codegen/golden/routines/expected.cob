       >>SOURCE FORMAT IS FREE
 IDENTIFICATION DIVISION.
 PROGRAM-ID. routines.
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

*>    ** 変数 **
      77 x PIC S9(9).
*>    -------------------(以下ループ用変数)
*>    -------------------(ここまで)
 PROCEDURE DIVISION.
*>    ** プログラムここから **
      COMPUTE x = 4
      END-COMPUTE
x = nibai(x)
hyouji(x)
*>    もし、x＝8 の時ならば
      IF x EQUAL 8 THEN
*>    YES 処理
        DISPLAY "ok"
      ELSE
*>    NO 処理
        CONTINUE
      END-IF
*>    条件文終わり
      GO TO   10-label
      DISPLAY "skipped"
      .
      10-label.
      DISPLAY "done"
      STOP RUN.
*>    ** プログラムここまで **
  
*>    hyouji-Routine (値を表示します)

 END PROGRAM routines.
 IDENTIFICATION DIVISION.
 PROGRAM-ID. hyouji IS RECURSIVE.
 ENVIRONMENT DIVISION.
 DATA DIVISION.
 WORKING-STORAGE SECTION.
*>    -------------------(表示用)
      77 TAMARISK-1-I PIC -(10)9.
 LOCAL-STORAGE SECTION.
      77 atai PIC S9(9).
 LINKAGE SECTION.
      77 TAMARISK-ARG-1 PIC S9(9).
 PROCEDURE DIVISION USING TAMARISK-ARG-1.
      MOVE TAMARISK-ARG-1 TO atai
*>    ** プログラムここから **
      MOVE atai TO TAMARISK-1-I
      DISPLAY "値は" FUNCTION TRIM(TAMARISK-1-I)
      GOBACK.
*>    ** プログラムここまで **
  
*>    nibai-Routine (二倍を返します)

 END PROGRAM hyouji.
 IDENTIFICATION DIVISION.
 PROGRAM-ID. nibai IS RECURSIVE.
 ENVIRONMENT DIVISION.
 DATA DIVISION.
 WORKING-STORAGE SECTION.
 LOCAL-STORAGE SECTION.
*>    ** 変数 **
*>    この変数に関数の値を代入してください
      77 retValue PIC S9(9).
*>    -------------------(以下ループ用変数)
*>    -------------------(ここまで)
      77 atai PIC S9(9).
 LINKAGE SECTION.
      77 TAMARISK-ARG-1 PIC S9(9).
      77 TAMARISK-RESULT PIC S9(9).
 PROCEDURE DIVISION USING TAMARISK-ARG-1 TAMARISK-RESULT.
      MOVE TAMARISK-ARG-1 TO atai
*>    ** プログラムここから **
      COMPUTE retValue = atai * 2
      END-COMPUTE
*>    もし、atai＞100 の時ならば
      IF atai > 100 THEN
*>    YES 処理
        DISPLAY "big"
      ELSE
*>    NO 処理
        CONTINUE
      END-IF
*>    条件文終わり
      IF ADDRESS OF TAMARISK-RESULT NOT = NULL THEN
        MOVE retValue TO TAMARISK-RESULT
      END-IF
      GOBACK.
*>    ** プログラムここまで **
  
