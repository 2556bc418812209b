       >>SOURCE FORMAT IS FREE
 IDENTIFICATION DIVISION.
 PROGRAM-ID. "control".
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
      77 n PIC S9(9).
      77 s PIC S9(9).
      77 k PIC S9(9).
      77 回数 PIC S9(9).
*>    -------------------(以下ループ用変数)
      77 loop00 PIC S9(9).
*>    -------------------(ここまで)
*>    -------------------(表示用)
      77 TAMARISK-1-I PIC -(10)9.
 PROCEDURE DIVISION.
*>    ** プログラムここから **
      COMPUTE x = 5
      END-COMPUTE
*>    もし、x が 3より大きい時ならば
      IF x > 3 THEN
*>    YES 処理
*>    もし、x が 5と等しい時ならば
        IF x EQUAL 5 THEN
*>    YES 処理
          DISPLAY "five"
        ELSE
*>    NO 処理
          DISPLAY "not five"
        END-IF
*>    条件文終わり
      ELSE
*>    NO 処理
*>    もし、x が 0より小さい時ならば
        IF x <0 THEN
*>    YES 処理
          DISPLAY "negative"
        ELSE
*>    NO 処理
          DISPLAY "small"
        END-IF
*>    条件文終わり
      END-IF
*>    条件文終わり
*>    もし、x が 0より小さいまたは x が 5と等しいまたは x が 100より大
      IF x <0 OR x EQUAL 5 OR x > 100 THEN
*>    YES 処理
        DISPLAY "or ok"
      ELSE
*>    NO 処理
        CONTINUE
      END-IF
*>    条件文終わり
*>    もし、x が 0より大きいかつ x が 10より小さい時ならば
      IF x > 0 AND x <10 THEN
*>    YES 処理
        CONTINUE
      ELSE
*>    NO 処理
        DISPLAY "and ng"
      END-IF
*>    条件文終わり
      PERFORM VARYING loop00 FROM 0 BY 1 UNTIL loop00 > (3 - 1)
        MOVE loop00 TO 回数
        MOVE 回数 TO TAMARISK-1-I
        DISPLAY "回数=" FUNCTION TRIM(TAMARISK-1-I)
      END-PERFORM
      COMPUTE s = 0
      END-COMPUTE
      PERFORM  UNTIL s >= 100
        COMPUTE s = s + 3
        END-COMPUTE
*>    もし、s が 6と等しい時ならば
        IF s EQUAL 6 THEN
*>    YES 処理
          EXIT PERFORM CYCLE
        ELSE
*>    NO 処理
          CONTINUE
        END-IF
*>    条件文終わり
*>    もし、s が 10より大きい時ならば
        IF s > 10 THEN
*>    YES 処理
          EXIT PERFORM
        ELSE
*>    NO 処理
          CONTINUE
        END-IF
*>    条件文終わり
        MOVE s TO TAMARISK-1-I
        DISPLAY "s=" FUNCTION TRIM(TAMARISK-1-I)
      END-PERFORM
      COMPUTE k = 0
      END-COMPUTE
      PERFORM WITH TEST AFTER  UNTIL k >= 3 OR k EQUAL 10
        COMPUTE k = k + 1
        END-COMPUTE
*>    もし、k が 1と等しい時ならば
        IF k EQUAL 1 THEN
*>    YES 処理
          EXIT PERFORM CYCLE
        ELSE
*>    NO 処理
          CONTINUE
        END-IF
*>    条件文終わり
        MOVE k TO TAMARISK-1-I
        DISPLAY "k=" FUNCTION TRIM(TAMARISK-1-I)
      END-PERFORM
      PERFORM WITH TEST AFTER  UNTIL k >= 5 AND k > 0
        COMPUTE k = k + 1
        END-COMPUTE
      END-PERFORM
      MOVE k TO TAMARISK-1-I
      DISPLAY "k=" FUNCTION TRIM(TAMARISK-1-I)
      PERFORM  UNTIL 1 EQUAL 0
        COMPUTE k = k + 1
        END-COMPUTE
*>    もし、k が 7より大きい時ならば
        IF k > 7 THEN
*>    YES 処理
          EXIT PERFORM
        ELSE
*>    NO 処理
          CONTINUE
        END-IF
*>    条件文終わり
      END-PERFORM
      MOVE k TO TAMARISK-1-I
      DISPLAY "k=" FUNCTION TRIM(TAMARISK-1-I)
      COMPUTE n = 0
      END-COMPUTE
      .
      90-label.
      COMPUTE n = n + 1
      END-COMPUTE
      MOVE n TO TAMARISK-1-I
      DISPLAY "n=" FUNCTION TRIM(TAMARISK-1-I)
*>    もし、n が 3より小さい時ならば
      IF n <3 THEN
*>    YES 処理
        GO TO   90-label
      ELSE
*>    NO 処理
        CONTINUE
      END-IF
*>    条件文終わり
      GO TO  100-label
      DISPLAY "skipped"
      .
     100-label.
      DISPLAY "after goto"
*>    もし、n が 3と等しい時ならば
      IF n EQUAL 3 THEN
*>    YES 処理
        DISPLAY "end"
        STOP RUN
      ELSE
*>    NO 処理
        CONTINUE
      END-IF
*>    条件文終わり
      DISPLAY "not reached"
      STOP RUN.
*>    ** プログラムここまで **
  
