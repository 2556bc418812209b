1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：表ソ太郎
1050 REM   コメント：表示の書式と関数
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM main-Routine (メインルーチンです)

1200 REM ---- 以下自動生成関数 ----
1210 REM *- べき乗 ---------------*
1220 REM | Basicでは p^q とも書けます
1230   DEF FNPOW(p,q)=p^q
1240   DEF FNMOD(p,q)=p MOD q
1250   DEF FNTANH(p)=(EXP(p)-EXP(-p))/(EXP(p)+EXP(-p))
1260   DEF FNTRUNC(p)=SGN(p)*INT(ABS(p))
1270 REM ** 変数 **
1280   REM DEFINT  x
1290   REM DEFDBL  r
1300   REM DEFDBL  h
1310   REM DEFDBL  e
1320   REM DEFDBL  q
1330   REM DEFINT  m
1340   REM DEFINT  i
1350   REM DEFINT  a
1360   DIM a(5)
1370   REM DEFDBL  b
1380   DIM b(3)
1390 REM -------------------(以下ループ用変数)
1400 REM -------------------(ここまで)
1410 REM ** プログラムここから **
1430     x=7
1440     i=2
1450     a(i)=x*3
1460     PRINT USING "x= ######## ";x
1470     r=2.5
1480     PRINT USING "r= ######.#### ";r
1490     PRINT USING "d: ########## ";(FNTRUNC(r))
1500     h=255.75
1510     PRINT USING "x:&";HEX$(FNTRUNC(h))
1520     e=1234.5
1530     PRINT USING "e: ##########.#### ";e
1540     PRINT USING "e3: ###.### ";e
1550     PRINT USING "f: +#.######## ";r
1560     q=3.14159
1570     PRINT USING "f3: +#.### ";q
1580     PRINT USING "a(i)= ######## ";a(i)
1590     b(i)=q*2
1600     PRINT USING "b: +#.## ";b(i)
1610     r=SQR(16.0)
1620     PRINT USING "sqrt= +#.# ";r
1630     r=FNPOW(2.0,10.0)
1640     PRINT USING "pow= ########## ";(FNTRUNC(r))
1650     m=FNTRUNC(FNMOD(17,5))
1660     PRINT USING "mod= ######## ";m
1670     r=INT(3.7)
1680     PRINT USING "floor= +#.# ";r
1690     r=abs(-2.5)
1700     PRINT USING "abs= +#.# ";r
1710     r=RND(1)
1720     IF (r>=0 AND r<1) THEN GOTO 1730 ELSE GOTO 1760
1730 REM YES 処理
1740       PRINT "random ok"
1750       GOTO 1770
1760 REM NO 処理
1770 REM IF文ここまで
1780     r=FNTANH(0.0)+tan(0.0)
1790     PRINT USING "tan= +#.# ";r
1800     PRINT USING "several  ########  and  ######.#### ";x,r
1810     END
1820 REM ** プログラムここまで **
  
