       >>SOURCE FORMAT IS FREE
 IDENTIFICATION DIVISION.
 PROGRAM-ID. "escape".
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
      77 i PIC S9(9).
      77 j PIC S9(9).
      77 c PIC S9(9).
*>    -------------------(以下ループ用変数)
      77 loop00 PIC S9(9).
      77 loop01 PIC S9(9).
*>    -------------------(ここまで)
*>    -------------------(表示用)
      77 TAMARISK-1-I PIC -(10)9.
      77 TAMARISK-2-I PIC -(10)9.
      77 TAMARISK-3-I PIC -(10)9.
 PROCEDURE DIVISION.
*>    ** プログラムここから **
      COMPUTE c = 4
      END-COMPUTE
      .
       5-label.
      COMPUTE c = c - 1
      END-COMPUTE
      PERFORM VARYING loop00 FROM 0 BY 1 UNTIL loop00 > (3 - 1)
        MOVE loop00 TO i
        PERFORM VARYING loop01 FROM 0 BY 1 UNTIL loop01 > (3 - 1)
          MOVE loop01 TO j
*>    もし、i が cと等しいかつ j が 2と等しい時ならば
          IF i EQUAL c AND j EQUAL 2 THEN
*>    YES 処理
            GO TO   30-label
          ELSE
*>    NO 処理
            CONTINUE
          END-IF
*>    条件文終わり
        END-PERFORM
      END-PERFORM
      MOVE c TO TAMARISK-1-I
      DISPLAY "not found c=" FUNCTION TRIM(TAMARISK-1-I)
*>    もし、c が 1より大きい時ならば
      IF c > 1 THEN
*>    YES 処理
        GO TO    5-label
      ELSE
*>    NO 処理
        CONTINUE
      END-IF
*>    条件文終わり
      GO TO   35-label
      .
      30-label.
      MOVE i TO TAMARISK-1-I
      MOVE j TO TAMARISK-2-I
      MOVE c TO TAMARISK-3-I
      DISPLAY "found i=" FUNCTION TRIM(TAMARISK-1-I) " j=" FUNCTION TRIM(TAMARISK-2-I) " c=" FUNCTION TRIM(TAMARISK-3-I)
      .
      35-label.
      DISPLAY "done"
      STOP RUN.
*>    ** プログラムここまで **
  
