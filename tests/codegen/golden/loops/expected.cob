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
      77 TAMARISK-INPUT PIC S9(20)V9(18).
 PROCEDURE DIVISION.
*>    ** プログラムここから **
      DISPLAY "何段まで表示しますか"
      CALL "TAMARISK-READ-NUMBER" USING BY CONTENT "I" BY REFERENCE TAMARISK-INPUT
      MOVE TAMARISK-INPUT TO n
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
        CALL "TAMARISK-READ-NUMBER" USING BY CONTENT "R" BY REFERENCE TAMARISK-INPUT
        MOVE TAMARISK-INPUT TO w(i + 1)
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
  
 END PROGRAM loops.

*>    読み込み関数（以下自動生成）
 IDENTIFICATION DIVISION.
 PROGRAM-ID. TAMARISK-READ-NUMBER.
 ENVIRONMENT DIVISION.
 DATA DIVISION.
 WORKING-STORAGE SECTION.
      77 RD-LINE PIC X(8192).
      77 RD-LEFT PIC 9(5) VALUE 0.
      77 RD-AT PIC 9(5) VALUE 1.
      77 RD-PENDING PIC 9 VALUE 0.
      77 RD-PIECE PIC X(256).
      77 RD-P PIC 9(3).
      77 RD-SIGN PIC S9.
      77 RD-DIGIT PIC 99.
      77 RD-BASE PIC 99.
      77 RD-RADIX PIC 99.
      77 RD-STEP PIC 9.
      77 RD-MANTISSA PIC 9(21).
      77 RD-DIGITS PIC 9(3).
      77 RD-SHIFT PIC S9(5).
      77 RD-EXPONENT PIC 9(5).
      77 RD-EXPONENT-SIGN PIC S9.
 LINKAGE SECTION.
      77 RD-KIND PIC X.
      77 RD-VALUE PIC S9(20)V9(18).
 PROCEDURE DIVISION USING RD-KIND RD-VALUE.
      IF RD-PENDING = 0 THEN
        MOVE SPACES TO RD-LINE
        ACCEPT RD-LINE
        COMPUTE RD-LEFT = FUNCTION LENGTH(FUNCTION TRIM(RD-LINE TRAILING))
        MOVE 1 TO RD-AT RD-PENDING
      END-IF
      MOVE SPACES TO RD-PIECE
      IF RD-LEFT >= 255 THEN
        MOVE RD-LINE(RD-AT:255) TO RD-PIECE
        ADD 255 TO RD-AT
        SUBTRACT 255 FROM RD-LEFT
      ELSE
        IF RD-LEFT > 0 THEN
          MOVE RD-LINE(RD-AT:RD-LEFT) TO RD-PIECE
        END-IF
        MOVE 0 TO RD-PENDING
      END-IF
      MOVE 0 TO RD-VALUE RD-MANTISSA RD-DIGITS RD-SHIFT RD-EXPONENT
      MOVE 1 TO RD-P RD-SIGN RD-EXPONENT-SIGN RD-STEP
      MOVE 10 TO RD-BASE RD-RADIX
      PERFORM UNTIL RD-P = 256 OR (RD-PIECE(RD-P:1) NOT = SPACE AND NOT = X"09" AND NOT = X"0A"
          AND NOT = X"0B" AND NOT = X"0C" AND NOT = X"0D")
        ADD 1 TO RD-P
      END-PERFORM
      IF RD-PIECE(RD-P:1) = "-" OR "+" THEN
        IF RD-PIECE(RD-P:1) = "-" THEN
          MOVE -1 TO RD-SIGN
        END-IF
        ADD 1 TO RD-P
      END-IF
      IF RD-KIND = "R" AND (RD-PIECE(RD-P:2) = "0x" OR "0X") THEN
        MOVE 16 TO RD-BASE
        MOVE 2 TO RD-RADIX
        MOVE 4 TO RD-STEP
        ADD 2 TO RD-P
      END-IF
      PERFORM RD-DIGIT-VALUE
      PERFORM UNTIL RD-DIGIT >= RD-BASE
        IF RD-MANTISSA < 10000000000000000000 THEN
          COMPUTE RD-MANTISSA = RD-MANTISSA * RD-BASE + RD-DIGIT
        ELSE
          ADD RD-STEP TO RD-SHIFT
        END-IF
        ADD 1 TO RD-P RD-DIGITS
        PERFORM RD-DIGIT-VALUE
      END-PERFORM
      IF RD-KIND = "I" THEN
        IF RD-DIGITS > 0 THEN
          IF RD-SIGN = 1 AND RD-MANTISSA > 9223372036854775807 THEN
            MOVE 9223372036854775807 TO RD-MANTISSA
          END-IF
          IF RD-SIGN = -1 AND RD-MANTISSA > 9223372036854775808 THEN
            MOVE 9223372036854775808 TO RD-MANTISSA
          END-IF
          COMPUTE RD-VALUE = FUNCTION MOD(RD-SIGN * RD-MANTISSA, 4294967296)
          IF RD-VALUE >= 2147483648 THEN
            SUBTRACT 4294967296 FROM RD-VALUE
          END-IF
        END-IF
        GOBACK
      END-IF
      IF RD-PIECE(RD-P:1) = "." THEN
        ADD 1 TO RD-P
        PERFORM RD-DIGIT-VALUE
        PERFORM UNTIL RD-DIGIT >= RD-BASE
          IF RD-MANTISSA < 10000000000000000000 THEN
            COMPUTE RD-MANTISSA = RD-MANTISSA * RD-BASE + RD-DIGIT
            SUBTRACT RD-STEP FROM RD-SHIFT
          END-IF
          ADD 1 TO RD-P RD-DIGITS
          PERFORM RD-DIGIT-VALUE
        END-PERFORM
      END-IF
      IF RD-DIGITS = 0 THEN
        GOBACK
      END-IF
      IF (RD-BASE = 10 AND (RD-PIECE(RD-P:1) = "e" OR "E"))
          OR (RD-BASE = 16 AND (RD-PIECE(RD-P:1) = "p" OR "P")) THEN
        ADD 1 TO RD-P
        IF RD-PIECE(RD-P:1) = "-" OR "+" THEN
          IF RD-PIECE(RD-P:1) = "-" THEN
            MOVE -1 TO RD-EXPONENT-SIGN
          END-IF
          ADD 1 TO RD-P
        END-IF
        PERFORM UNTIL RD-PIECE(RD-P:1) IS NOT NUMERIC
          IF RD-EXPONENT < 1000 THEN
            COMPUTE RD-EXPONENT = RD-EXPONENT * 10 + FUNCTION NUMVAL(RD-PIECE(RD-P:1))
          END-IF
          ADD 1 TO RD-P
        END-PERFORM
        COMPUTE RD-SHIFT = RD-SHIFT + RD-EXPONENT-SIGN * RD-EXPONENT
      END-IF
      IF RD-SHIFT * RD-RADIX < -600 THEN
        GOBACK
      END-IF
      IF RD-SHIFT * RD-RADIX > 400 THEN
        COMPUTE RD-SHIFT = 400 / RD-RADIX
      END-IF
      COMPUTE RD-VALUE = RD-SIGN * RD-MANTISSA * RD-RADIX ** RD-SHIFT
      GOBACK.
 RD-DIGIT-VALUE.
      MOVE 99 TO RD-DIGIT
      IF RD-PIECE(RD-P:1) IS NUMERIC THEN
        MOVE RD-PIECE(RD-P:1) TO RD-DIGIT
      END-IF
      IF RD-BASE = 16 AND FUNCTION UPPER-CASE(RD-PIECE(RD-P:1)) >= "A" AND <= "F" THEN
        COMPUTE RD-DIGIT = FUNCTION ORD(FUNCTION UPPER-CASE(RD-PIECE(RD-P:1))) - FUNCTION ORD("A") + 10
      END-IF.

