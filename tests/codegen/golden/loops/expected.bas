1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：(未記入)
1050 REM   コメント：(未記入)
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM main-Routine (メインルーチンです)

1200 REM ** 変数 **
1210   REM DEFINT  n
1220   REM DEFINT  i
1230   REM DEFINT  j
1240   REM DEFINT  p
1250   REM DEFINT  V.5
1260   REM DEFINT  q
1270   REM DEFDBL  avg
1280   REM DEFDBL  t
1290   REM DEFINT  a
1300   DIM a(5)
1310   REM DEFDBL  w
1320   DIM w(3)
1330 REM -------------------(以下ループ用変数)
1340   REM DEFINT  loop00
1350   REM DEFINT  loop01
1360   REM DEFINT  loop02
1370   REM DEFINT  loop03
1380   REM DEFINT  loop04
1390 REM -------------------(ここまで)
1400 REM ** プログラムここから **
1420     PRINT "何段まで表示しますか":GOSUB 1920 : n=VAL(KB.NUMBER$)
1430     loop00=0
1431     IF loop00>=(n) THEN GOTO 1610
1432     i=loop00
1440       loop01=0
1441       IF loop01>=(3) THEN GOTO 1540
1442       j=loop01
1450         IF (j=1) THEN GOTO 1460 ELSE GOTO 1490
1460 REM YES 処理
1470           GOTO 1530 :REM CONTINUE
1480           GOTO 1500
1490 REM NO 処理
1500 REM IF文ここまで
1510         p=(i+1)*(j+1)+0
1520         PRINT USING "積= ######## ";p
1530       loop01=loop01+1 : GOTO 1441
1540       IF (i=1) THEN GOTO 1550 ELSE GOTO 1580
1550 REM YES 処理
1560         GOTO 1610 :REM BREAK
1570         GOTO 1590
1580 REM NO 処理
1590 REM IF文ここまで
1600     loop00=loop00+1 : GOTO 1431
1610     loop02=0
1611     IF loop02>=(5) THEN GOTO 1640
1612     i=loop02
1620       a(i)=i*i-3
1630     loop02=loop02+1 : GOTO 1611
1640     loop03=0
1641     IF loop03>=(3) THEN GOTO 1670
1642     i=loop03
1650       PRINT "重さ":LINE INPUT "", KB.LINE$ : w(i)=VAL(KB.LINE$)
1660     loop03=loop03+1 : GOTO 1641
1670     V.5=0
1680     loop04=0
1681     IF loop04>=(5) THEN GOTO 1710
1682     i=loop04
1690       V.5=V.5+a(i)
1700     loop04=loop04+1 : GOTO 1681
1710     PRINT USING "合計= ######## ";V.5
1720     q=CVI(MKI$(V.5/4))
1730     PRINT USING "q= ######## ";q
1740     avg=(w(0)+w(1)+w(2))/3.0
1750     PRINT USING "avg= +#.## ";avg
1760     q=0-V.5
1770     PRINT USING "neg= ########   ######## ";q,a(0)
1780     t=q*1.5
1790     PRINT USING "t= +#.#  e= ##.## ";t,t
1800     i=0
1810     IF (i<10 AND a(i)<10) THEN ELSE GOTO 1840  : REM i が 10より小さいかつ a(i) が 10より小さい時の間繰り返し
1820       i=i+1
1830     GOTO 1810 
1840     PRINT USING "first big at  ######## ";i
1850 REM i が 0以下 または 合計 が 1000より大きい時まで繰り返し
1860       i=i-1
1870       V.5=V.5*2
1880     IF (i>0 AND V.5<=1000) THEN GOTO 1850 
1890     PRINT USING "i= ########  合計= ######## ";i,V.5
1900     END
1910 REM ** プログラムここまで **
  
1920 REM ---- 整数の読み込み（Cのscanf("%d")と同じ読み方） ----
1930   LINE INPUT "", KB.LINE$ : KB.NUMBER$=""
1940   IF KB.LINE$<>"" AND INSTR(" "+CHR$(9)+CHR$(11)+CHR$(12)+CHR$(13),LEFT$(KB.LINE$,1))>0 THEN KB.LINE$=MID$(KB.LINE$,2) : GOTO 1940
1950   IF LEFT$(KB.LINE$,1)="-" OR LEFT$(KB.LINE$,1)="+" THEN KB.NUMBER$=LEFT$(KB.LINE$,1) : KB.LINE$=MID$(KB.LINE$,2)
1960   IF LEFT$(KB.LINE$,1)>="0" AND LEFT$(KB.LINE$,1)<="9" THEN KB.NUMBER$=KB.NUMBER$+LEFT$(KB.LINE$,1) : KB.LINE$=MID$(KB.LINE$,2) : GOTO 1960
1970   IF VAL(KB.NUMBER$)=0 THEN KB.NUMBER$="0"
1980   RETURN
