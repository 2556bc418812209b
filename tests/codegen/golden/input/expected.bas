1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：(未記入)
1050 REM   コメント：(未記入)
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM main-Routine (メインルーチンです)

1200 REM ** 変数 **
1210   REM DEFINT  x
1220   REM DEFDBL  r
1230   REM DEFDBL  big
1240   REM DEFINT  i
1250   REM DEFINT  a
1260   DIM a(3)
1270 REM -------------------(以下ループ用変数)
1280 REM -------------------(ここまで)
1290 REM ** プログラムここから **
1310     i=1
1320     PRINT "整数を入力してください":GOSUB 1420 : x=VAL(KB.NUMBER$)
1330     PRINT "実数を入力してください":LINE INPUT "", KB.LINE$ : r=VAL(KB.LINE$)
1340     PRINT "値を "+CHR$(34)+"a(i)"+CHR$(34)+" に (100%) \":GOSUB 1420 : a(i)=VAL(KB.NUMBER$)
1350     PRINT "大きな実数":LINE INPUT "", KB.LINE$ : big=VAL(KB.LINE$)
1360     PRINT USING "x= ########  r= ######.####  a(i)= ######## ";x,r,a(i)
1370     PRINT USING "big= +#.# ";big
1380     PRINT "もう入力はありません":GOSUB 1420 : x=VAL(KB.NUMBER$)
1390     PRINT USING "x= ######## ";x
1400     END
1410 REM ** プログラムここまで **
  
1420 REM ---- 整数の読み込み（Cのscanf("%d")と同じ読み方） ----
1430   LINE INPUT "", KB.LINE$ : KB.NUMBER$=""
1440   IF KB.LINE$<>"" AND INSTR(" "+CHR$(9)+CHR$(11)+CHR$(12)+CHR$(13),LEFT$(KB.LINE$,1))>0 THEN KB.LINE$=MID$(KB.LINE$,2) : GOTO 1440
1450   IF LEFT$(KB.LINE$,1)="-" OR LEFT$(KB.LINE$,1)="+" THEN KB.NUMBER$=LEFT$(KB.LINE$,1) : KB.LINE$=MID$(KB.LINE$,2)
1460   IF LEFT$(KB.LINE$,1)>="0" AND LEFT$(KB.LINE$,1)<="9" THEN KB.NUMBER$=KB.NUMBER$+LEFT$(KB.LINE$,1) : KB.LINE$=MID$(KB.LINE$,2) : GOTO 1460
1470   IF VAL(KB.NUMBER$)=0 THEN KB.NUMBER$="0"
1480   RETURN
