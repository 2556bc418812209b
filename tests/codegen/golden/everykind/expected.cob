       >>SOURCE FORMAT IS FREE
 IDENTIFICATION DIVISION.
 PROGRAM-ID. everykind.
 ENVIRONMENT DIVISION.
 DATA DIVISION.
 WORKING-STORAGE SECTION.
*>    _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
*>    t a m a r i s k 1.21
*>      作成日  ：01月02日 03時04分
*>      作成者  ：表ソ太郎
*>      コメント：点数を入力してマーク【ー】付きで平均を表示します。\  
*>    と | も使えます
*>    _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

*>    main-Routine (メインルーチンです)

*>    ** 変数 **
*>    入力された数
      77 kazu PIC S9(9).
*>    平均値ソース
      77 heikin PIC S9(8)V9(8) .
*>    点数の表ー覧マ
      77 tensuu PIC S9(9) OCCURS 10 TIMES.
*>    回数カウンタ
      77 kaisu PIC S9(9).
*>    ボールとポイントの合計
      77 合計 PIC S9(9).
*>    -------------------(以下ループ用変数)
      77 loop00 PIC S9(9).
      77 loop01 PIC S9(9).
*>    -------------------(ここまで)
*>    -------------------(表示用)
      77 TAMARISK-1-I PIC -(10)9.
      77 TAMARISK-1-R PIC -(9)9.9(6).
      77 TAMARISK-INPUT PIC S9(20)V9(18).
 PROCEDURE DIVISION.
*>    ** プログラムここから **
*>    ソース表示プログラム：ボール・ポイント・マーク【ー】
      COMPUTE kazu = 0
      END-COMPUTE
      DISPLAY "数を入力してください（ソ－ト対象）："
      CALL "TAMARISK-READ-NUMBER" USING BY CONTENT "I" BY REFERENCE TAMARISK-INPUT
      MOVE TAMARISK-INPUT TO kazu
      .
       5-label.
      MOVE kazu TO TAMARISK-1-I
      DISPLAY """表示：""+" FUNCTION TRIM(TAMARISK-1-I)
*>    もし、kazu が 0以上 時ならば
      IF kazu >= 0 THEN
*>    YES 処理
*>    もし、kazu が 0と等しい時ならば
        IF kazu EQUAL 0 THEN
*>    YES 処理
          COMPUTE heikin = 0.0
          END-COMPUTE
        ELSE
*>    NO 処理
*>    ０以外はそのまま
          CONTINUE
        END-IF
*>    条件文終わり
      ELSE
*>    NO 処理
*>    もし、kazu が -100より小さいまたは kazu が -1と等しくない時ならば
        IF kazu < - 100 OR kazu NOT EQUAL - 1 THEN
*>    YES 処理
          DISPLAY """エラー：終了します"""
          STOP RUN
        ELSE
*>    NO 処理
          DISPLAY """負の数です"""
        END-IF
*>    条件文終わり
      END-IF
*>    条件文終わり
      COMPUTE 合計 = 0
      END-COMPUTE
      PERFORM VARYING loop00 FROM 0 BY 1 UNTIL loop00 > (kazu - 1)
        MOVE loop00 TO kaisu
        COMPUTE tensuu(kaisu + 1) = kaisu * 2
        END-COMPUTE
        PERFORM  UNTIL 合計 >= 100
          COMPUTE 合計 = 合計 + tensuu(kaisu + 1)
          END-COMPUTE
*>    もし、合計 が 50より大きい時ならば
          IF 合計 > 50 THEN
*>    YES 処理
            EXIT PERFORM
          ELSE
*>    NO 処理
            EXIT PERFORM CYCLE
          END-IF
*>    条件文終わり
        END-PERFORM
      END-PERFORM
      PERFORM VARYING loop01 FROM 0 BY 1 UNTIL loop01 > (3 - 1)
        DISPLAY """繰り返し表示マーク"""
        PERFORM WITH TEST AFTER  UNTIL kazu > 0 AND kazu <10
          COMPUTE kazu = kazu - 1
          END-COMPUTE
          EXIT PERFORM CYCLE
        END-PERFORM
      END-PERFORM
      GO TO    5-label
      GO TO   65-label
*>    もし、heikin が 1.5以下 時ならば
      IF heikin <= 1.5 THEN
*>    YES 処理
        COMPUTE TAMARISK-1-R ROUNDED MODE IS NEAREST-EVEN = heikin
        DISPLAY FUNCTION TRIM(TAMARISK-1-R)
      ELSE
*>    NO 処理
        CONTINUE
      END-IF
*>    条件文終わり
      .
      65-label.
/* 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク */ printf("%f\n", &%v2|&%);
hyouji(&%v1|&%)
      COMPUTE heikin = heikinchi(!array error!)
      END-COMPUTE
      COMPUTE TAMARISK-1-R ROUNDED MODE IS NEAREST-EVEN = heikin
      DISPLAY """平均は""+" FUNCTION TRIM(TAMARISK-1-R)
      STOP RUN.
*>    ** プログラムここまで **
  
*>    heikinchi-Routine (配列の平均値を返す関数です)

 END PROGRAM everykind.
 IDENTIFICATION DIVISION.
 PROGRAM-ID. heikinchi IS RECURSIVE.
 ENVIRONMENT DIVISION.
 DATA DIVISION.
 WORKING-STORAGE SECTION.
 LOCAL-STORAGE SECTION.
*>    ** 変数 **
*>    この変数に関数の値を代入してください
      77 retValue PIC S9(8)V9(8) .
*>    添字
      77 i PIC S9(9).
*>    合計
      77 goukei PIC S9(9).
*>    -------------------(以下ループ用変数)
      77 loop00 PIC S9(9).
*>    -------------------(ここまで)
 LINKAGE SECTION.
      01 TAMARISK-ARG-1.
        05 hairetsu PIC S9(9) OCCURS 10 TIMES.
      77 TAMARISK-RESULT PIC S9(8)V9(8) .
 PROCEDURE DIVISION USING TAMARISK-ARG-1 TAMARISK-RESULT.
*>    ** プログラムここから **
      COMPUTE goukei = 0
      END-COMPUTE
      PERFORM VARYING loop00 FROM 0 BY 1 UNTIL loop00 > (10 - 1)
        MOVE loop00 TO i
        COMPUTE goukei = goukei + hairetsu(i + 1)
        END-COMPUTE
      END-PERFORM
      COMPUTE retValue = goukei / 10.0
      END-COMPUTE
      IF ADDRESS OF TAMARISK-RESULT NOT = NULL THEN
        MOVE retValue TO TAMARISK-RESULT
      END-IF
      GOBACK.
*>    ** プログラムここまで **
  
*>    hyouji-Routine (値をマーク付きで表示します)

 END PROGRAM heikinchi.
 IDENTIFICATION DIVISION.
 PROGRAM-ID. hyouji IS RECURSIVE.
 ENVIRONMENT DIVISION.
 DATA DIVISION.
 WORKING-STORAGE SECTION.
*>    -------------------(表示用)
      77 TAMARISK-2-I PIC -(10)9.
 LOCAL-STORAGE SECTION.
*>    ** 変数 **
*>    表示する文字列
      77 moji PIC X(255) .
*>    -------------------(以下ループ用変数)
*>    -------------------(ここまで)
      77 atai PIC S9(9).
 LINKAGE SECTION.
      77 TAMARISK-ARG-1 PIC S9(9).
 PROCEDURE DIVISION USING TAMARISK-ARG-1.
      MOVE TAMARISK-ARG-1 TO atai
*>    ** プログラムここから **
      COMPUTE moji = "★ポイント："
      END-COMPUTE
      MOVE atai TO TAMARISK-2-I
      DISPLAY moji "+" FUNCTION TRIM(TAMARISK-2-I)
*>    ここで呼び出し元へ戻ります
      GOBACK.
*>    ** プログラムここまで **
  
 END PROGRAM hyouji.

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

