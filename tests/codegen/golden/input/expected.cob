       >>SOURCE FORMAT IS FREE
 IDENTIFICATION DIVISION.
 PROGRAM-ID. "input".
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
      77 r PIC S9(8)V9(8) .
      77 big PIC S9(8)V9(8) .
      77 i PIC S9(9).
      77 a PIC S9(9) OCCURS 3 TIMES.
*>    -------------------(以下ループ用変数)
*>    -------------------(ここまで)
*>    -------------------(表示用)
      77 TAMARISK-1-F1 PIC +(9)9.9(1).
      77 TAMARISK-1-I PIC -(10)9.
      77 TAMARISK-2-R PIC -(9)9.9(6).
      77 TAMARISK-3-I PIC -(10)9.
 PROCEDURE DIVISION.
*>    ** プログラムここから **
      COMPUTE i = 1
      END-COMPUTE
      DISPLAY "整数を入力してください"
      ACCEPT x
      DISPLAY "実数を入力してください"
      ACCEPT r
      DISPLAY "値を ""a[i]"" に (100%) \"
      ACCEPT a(i + 1)
      DISPLAY "大きな実数"
      ACCEPT big
      MOVE x TO TAMARISK-1-I
      COMPUTE TAMARISK-2-R ROUNDED MODE IS NEAREST-EVEN = r
      MOVE a(i + 1) TO TAMARISK-3-I
      DISPLAY "x=" FUNCTION TRIM(TAMARISK-1-I) " r=" FUNCTION TRIM(TAMARISK-2-R) " a[i]=" FUNCTION TRIM(TAMARISK-3-I)
      COMPUTE TAMARISK-1-F1 ROUNDED MODE IS NEAREST-EVEN = big
      DISPLAY "big=" TAMARISK-1-F1(13 - FUNCTION MAX(8, FUNCTION LENGTH(FUNCTION TRIM(TAMARISK-1-F1))):)
      DISPLAY "もう入力はありません"
      ACCEPT x
      MOVE x TO TAMARISK-1-I
      DISPLAY "x=" FUNCTION TRIM(TAMARISK-1-I)
      STOP RUN.
*>    ** プログラムここまで **
  
