1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：(未記入)
1050 REM   コメント：(未記入)
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM main-Routine (メインルーチンです)

1200 REM ---- 以下自動生成関数 ----
1210   DEF FNTRUNC(p)=SGN(p)*INT(ABS(p))
1220 REM ** 変数 **
1230   REM DEFINT  n
1240   REM DEFINT  i
1250   REM DEFINT  j
1260   REM DEFINT  p
1270   REM DEFINT  V.5
1280   REM DEFINT  q
1290   REM DEFDBL  avg
1300   REM DEFDBL  t
1310   REM DEFINT  a
1320   DIM a(5)
1330   REM DEFDBL  w
1340   DIM w(3)
1350 REM -------------------(以下ループ用変数)
1360   REM DEFINT  loop00
1370   REM DEFINT  loop01
1380   REM DEFINT  loop02
1390   REM DEFINT  loop03
1400   REM DEFINT  loop04
1410 REM -------------------(ここまで)
1420 REM ** プログラムここから **
1440     PRINT "何段まで表示しますか":INPUT "", n
1450     IF (n)<=0 THEN GOTO 1630
1451     FOR loop00=0 TO (n-1) : i=loop00
1460       IF (3)<=0 THEN GOTO 1560
1461       FOR loop01=0 TO (3-1) : j=loop01
1470         IF (j=1) THEN GOTO 1480 ELSE GOTO 1510
1480 REM YES 処理
1490           GOTO 1550 :REM CONTINUE
1500           GOTO 1520
1510 REM NO 処理
1520 REM IF文ここまで
1530         p=(i+1)*(j+1)
1540         PRINT USING "積= ######## ";p
1550       NEXT loop01
1560       IF (i=1) THEN GOTO 1570 ELSE GOTO 1600
1570 REM YES 処理
1580         GOTO 1630 :REM BREAK
1590         GOTO 1610
1600 REM NO 処理
1610 REM IF文ここまで
1620     NEXT loop00
1630     IF (5)<=0 THEN GOTO 1660
1631     FOR loop02=0 TO (5-1) : i=loop02
1640       a(i)=i*i-3
1650     NEXT loop02
1660     IF (3)<=0 THEN GOTO 1690
1661     FOR loop03=0 TO (3-1) : i=loop03
1670       PRINT "重さ":INPUT "", w(i)
1680     NEXT loop03
1690     V.5=0
1700     IF (5)<=0 THEN GOTO 1730
1701     FOR loop04=0 TO (5-1) : i=loop04
1710       V.5=V.5+a(i)
1720     NEXT loop04
1730     PRINT USING "合計= ######## ";V.5
1740     q=FNTRUNC(V.5/4)
1750     PRINT USING "q= ######## ";q
1760     avg=(w(0)+w(1)+w(2))/3.0
1770     PRINT USING "avg= +#.## ";avg
1780     q=0-V.5
1790     PRINT USING "neg= ########   ######## ";q,a(0)
1800     t=q*1.5
1810     PRINT USING "t= +#.#  e= ##.## ";t,t
1820     i=0
1830     IF (i<10 AND a(i)<10) THEN ELSE GOTO 1860  : REM i が 10より小さいかつ a(i) が 10より小さい時の間繰り返し
1840       i=i+1
1850     GOTO 1830 
1860     PRINT USING "first big at  ######## ";i
1870 REM i が 0以下 または 合計 が 1000より大きい時まで繰り返し
1880       i=i-1
1890       V.5=V.5*2
1900     IF (i>0 AND V.5<=1000) THEN GOTO 1870 
1910     PRINT USING "i= ########  合計= ######## ";i,V.5
1920     END
1930 REM ** プログラムここまで **
  
