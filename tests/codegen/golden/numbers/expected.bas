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
1240   DEF FNMOD(p,q)=CVI(MKI$(p)) MOD CVI(MKI$(q))
1250   DEF FNTANH(p)=(EXP(p)-EXP(-p))/(EXP(p)+EXP(-p))
1260 REM ** 変数 **
1270   REM DEFINT  x
1280   REM DEFDBL  r
1290   REM DEFDBL  h
1300   REM DEFDBL  e
1310   REM DEFDBL  q
1320   REM DEFINT  m
1330   REM DEFINT  i
1340   REM DEFINT  a
1350   DIM a(5)
1360   REM DEFDBL  b
1370   DIM b(3)
1380 REM -------------------(以下ループ用変数)
1390 REM -------------------(ここまで)
1400 REM ** プログラムここから **
1420     x=7
1430     i=2
1440     a(i)=x*3
1450     PRINT USING "x= ######## ";x
1460     r=2.5
1470     PRINT USING "r= ######.#### ";r
1480     PRINT USING "d: ########## ";CVI(MKI$(r))
1490     h=255.75
1500     PRINT USING "x:&";HEX$(CVI(MKI$(h)))
1510     e=1234.5
1520     PRINT USING "e: ##########.#### ";e
1530     PRINT USING "e3: ###.### ";e
1540     PRINT USING "f: +#.######## ";r
1550     q=3.14159
1560     PRINT USING "f3: +#.### ";q
1570     PRINT USING "a(i)= ######## ";a(i)
1580     b(i)=q*2
1590     PRINT USING "b: +#.## ";b(i)
1600     r=SQR(16.0)
1610     PRINT USING "sqrt= +#.# ";r
1620     r=(2.0^10.0)
1630     PRINT USING "pow= ########## ";CVI(MKI$(r))
1640     m=(17-5*CVI(MKI$(17/5)))
1650     PRINT USING "mod= ######## ";m
1660     r=INT(3.7)
1670     PRINT USING "floor= +#.# ";r
1680     r=abs(-2.5)
1690     PRINT USING "abs= +#.# ";r
1700     r=RND(1)
1710     IF (r>=0 AND r<1) THEN GOTO 1720 ELSE GOTO 1750
1720 REM YES 処理
1730       PRINT "random ok"
1740       GOTO 1760
1750 REM NO 処理
1760 REM IF文ここまで
1770     r=(1-2/(EXP(2*0.0)+1))+tan(0.0)
1780     PRINT USING "tan= +#.# ";r
1790     PRINT USING "several  ########  and  ######.#### ";x,r
1800     END
1810 REM ** プログラムここまで **
  
