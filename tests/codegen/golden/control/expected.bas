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
1220   REM DEFINT  n
1230   REM DEFINT  s
1240   REM DEFINT  k
1250   REM DEFINT  V.5
1260 REM -------------------(以下ループ用変数)
1270   REM DEFINT  loop00
1280 REM -------------------(ここまで)
1290 REM ** プログラムここから **
1310     x=5
1320     IF (x>3) THEN GOTO 1330 ELSE GOTO 1420
1330 REM YES 処理
1340       IF (x=5) THEN GOTO 1350 ELSE GOTO 1380
1350 REM YES 処理
1360         PRINT "five"
1370         GOTO 1400
1380 REM NO 処理
1390         PRINT "not five"
1400 REM IF文ここまで
1410       GOTO 1500
1420 REM NO 処理
1430       IF (x<0) THEN GOTO 1440 ELSE GOTO 1470
1440 REM YES 処理
1450         PRINT "negative"
1460         GOTO 1490
1470 REM NO 処理
1480         PRINT "small"
1490 REM IF文ここまで
1500 REM IF文ここまで
1510     IF (x<0 OR x=5 OR x>100) THEN GOTO 1520 ELSE GOTO 1550
1520 REM YES 処理
1530       PRINT "or ok"
1540       GOTO 1560
1550 REM NO 処理
1560 REM IF文ここまで
1570     IF (x>0 AND x<10) THEN GOTO 1580 ELSE GOTO 1600
1580 REM YES 処理
1590       GOTO 1620
1600 REM NO 処理
1610       PRINT "and ng"
1620 REM IF文ここまで
1630     loop00=0
1631     IF loop00>=(3) THEN GOTO 1660
1632     V.5=loop00
1640       PRINT USING "回数= ######## ";V.5
1650     loop00=loop00+1 : GOTO 1631
1660     s=0
1670     IF (s<100) THEN ELSE GOTO 1830  : REM s が 100より小さい時の間繰り返し
1680       s=s+3
1690       IF (s=6) THEN GOTO 1700 ELSE GOTO 1730
1700 REM YES 処理
1710         GOTO 1820 :REM CONTINUE
1720         GOTO 1740
1730 REM NO 処理
1740 REM IF文ここまで
1750       IF (s>10) THEN GOTO 1760 ELSE GOTO 1790
1760 REM YES 処理
1770         GOTO 1830 :REM BREAK
1780         GOTO 1800
1790 REM NO 処理
1800 REM IF文ここまで
1810       PRINT USING "s= ######## ";s
1820     GOTO 1670 
1830     k=0
1840 REM k が 3以上 または k が 10と等しい時まで繰り返し
1850       k=k+1
1860       IF (k=1) THEN GOTO 1870 ELSE GOTO 1900
1870 REM YES 処理
1880         GOTO 1930 :REM CONTINUE
1890         GOTO 1910
1900 REM NO 処理
1910 REM IF文ここまで
1920       PRINT USING "k= ######## ";k
1930     IF (k<3 AND k<>10) THEN GOTO 1840 
1940 REM k が 5以上 かつ k が 0より大きい時まで繰り返し
1950       k=k+1
1960     IF (k<5 OR k<=0) THEN GOTO 1940 
1970     PRINT USING "k= ######## ";k
1980     IF (1) THEN ELSE GOTO 2070  : REM (true)時の間繰り返し
1990       k=k+1
2000       IF (k>7) THEN GOTO 2010 ELSE GOTO 2040
2010 REM YES 処理
2020         GOTO 2070 :REM BREAK
2030         GOTO 2050
2040 REM NO 処理
2050 REM IF文ここまで
2060     GOTO 1980 
2070     PRINT USING "k= ######## ";k
2080     n=0
2090     n=n+1
2100     PRINT USING "n= ######## ";n
2110     IF (n<3) THEN GOTO 2120 ELSE GOTO 2150
2120 REM YES 処理
2130       GOTO 2090
2140       GOTO 2160
2150 REM NO 処理
2160 REM IF文ここまで
2170     GOTO 2190
2180     PRINT "skipped"
2190     PRINT "after goto"
2200     IF (n=3) THEN GOTO 2210 ELSE GOTO 2250
2210 REM YES 処理
2220       PRINT "end"
2230       END
2240       GOTO 2260
2250 REM NO 処理
2260 REM IF文ここまで
2270     PRINT "not reached"
2280     END
2290 REM ** プログラムここまで **
  
