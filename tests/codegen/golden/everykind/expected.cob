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
 PROCEDURE DIVISION.
*>    ** プログラムここから **
*>    ソース表示プログラム：ボール・ポイント・マーク【ー】
      COMPUTE kazu = 0
      END-COMPUTE
      DISPLAY "数を入力してください（ソ－ト対象）："
      ACCEPT kazu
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
  
