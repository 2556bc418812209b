       >>SOURCE FORMAT IS FREE
 IDENTIFICATION DIVISION.
 PROGRAM-ID. loops.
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
      77 n PIC S9(9).
      77 i PIC S9(9).
      77 j PIC S9(9).
      77 p PIC S9(9).
      77 合計 PIC S9(9).
      77 q PIC S9(9).
      77 avg PIC S9(8)V9(8) .
      77 t PIC S9(8)V9(8) .
      77 a PIC S9(9) OCCURS 5 TIMES.
      77 w PIC S9(8)V9(8)  OCCURS 3 TIMES.
*>    -------------------(以下ループ用変数)
      77 loop00 PIC S9(9).
      77 loop01 PIC S9(9).
      77 loop02 PIC S9(9).
      77 loop03 PIC S9(9).
      77 loop04 PIC S9(9).
*>    -------------------(ここまで)
*>    -------------------(表示用)
      77 TAMARISK-1-F1 PIC +(9)9.9(1).
      77 TAMARISK-1-F2 PIC +(9)9.9(2).
      77 TAMARISK-1-I PIC -(10)9.
      77 TAMARISK-2-E PIC +(9)9.9(8).
      77 TAMARISK-2-I PIC -(10)9.
 PROCEDURE DIVISION.
*>    ** プログラムここから **
      DISPLAY "何段まで表示しますか"
      ACCEPT n
      PERFORM VARYING loop00 FROM 0 BY 1 UNTIL loop00 > (n - 1)
        MOVE loop00 TO i
        PERFORM VARYING loop01 FROM 0 BY 1 UNTIL loop01 > (3 - 1)
          MOVE loop01 TO j
*>    もし、j が 1と等しい時ならば
          IF j EQUAL 1 THEN
*>    YES 処理
            EXIT PERFORM CYCLE
          ELSE
*>    NO 処理
            CONTINUE
          END-IF
*>    条件文終わり
          COMPUTE p = (i + 1) * (j + 1)
          END-COMPUTE
          MOVE p TO TAMARISK-1-I
          DISPLAY "積=" FUNCTION TRIM(TAMARISK-1-I)
        END-PERFORM
*>    もし、i が 1と等しい時ならば
        IF i EQUAL 1 THEN
*>    YES 処理
          EXIT PERFORM
        ELSE
*>    NO 処理
          CONTINUE
        END-IF
*>    条件文終わり
      END-PERFORM
      PERFORM VARYING loop02 FROM 0 BY 1 UNTIL loop02 > (5 - 1)
        MOVE loop02 TO i
        COMPUTE a(i + 1) = i * i - 3
        END-COMPUTE
      END-PERFORM
      PERFORM VARYING loop03 FROM 0 BY 1 UNTIL loop03 > (3 - 1)
        MOVE loop03 TO i
        DISPLAY "重さ"
        ACCEPT w(i + 1)
      END-PERFORM
      COMPUTE 合計 = 0
      END-COMPUTE
      PERFORM VARYING loop04 FROM 0 BY 1 UNTIL loop04 > (5 - 1)
        MOVE loop04 TO i
        COMPUTE 合計 = 合計 + a(i + 1)
        END-COMPUTE
      END-PERFORM
      MOVE 合計 TO TAMARISK-1-I
      DISPLAY "合計=" FUNCTION TRIM(TAMARISK-1-I)
      COMPUTE q = FUNCTION INTEGER-PART(合計 / 4)
      END-COMPUTE
      MOVE q TO TAMARISK-1-I
      DISPLAY "q=" FUNCTION TRIM(TAMARISK-1-I)
      COMPUTE avg = (w(0 + 1) + w(1 + 1) + w(2 + 1)) / 3.0
      END-COMPUTE
      COMPUTE TAMARISK-1-F2 ROUNDED MODE IS NEAREST-EVEN = avg
      DISPLAY "avg=" TAMARISK-1-F2(14 - FUNCTION MAX(8, FUNCTION LENGTH(FUNCTION TRIM(TAMARISK-1-F2))):)
      COMPUTE q = 0 - 合計
      END-COMPUTE
      MOVE q TO TAMARISK-1-I
      MOVE a(0 + 1) TO TAMARISK-2-I
      DISPLAY "neg=" FUNCTION TRIM(TAMARISK-1-I) " " FUNCTION TRIM(TAMARISK-2-I)
      COMPUTE t = q * 1.5
      END-COMPUTE
      COMPUTE TAMARISK-1-F1 ROUNDED MODE IS NEAREST-EVEN = t
      COMPUTE TAMARISK-2-E ROUNDED MODE IS NEAREST-EVEN = t
      DISPLAY "t=" TAMARISK-1-F1(13 - FUNCTION MAX(8, FUNCTION LENGTH(FUNCTION TRIM(TAMARISK-1-F1))):) " e=" FUNCTION TRIM(TAMARISK-2-E)
      COMPUTE i = 0
      END-COMPUTE
      PERFORM  UNTIL i >= 10 OR a(i + 1) >= 10
        COMPUTE i = i + 1
        END-COMPUTE
      END-PERFORM
      MOVE i TO TAMARISK-1-I
      DISPLAY "first big at " FUNCTION TRIM(TAMARISK-1-I)
      PERFORM WITH TEST AFTER  UNTIL i <= 0 OR 合計 > 1000
        COMPUTE i = i - 1
        END-COMPUTE
        COMPUTE 合計 = 合計 * 2
        END-COMPUTE
      END-PERFORM
      MOVE i TO TAMARISK-1-I
      MOVE 合計 TO TAMARISK-2-I
      DISPLAY "i=" FUNCTION TRIM(TAMARISK-1-I) " 合計=" FUNCTION TRIM(TAMARISK-2-I)
      STOP RUN.
*>    ** プログラムここまで **
  
