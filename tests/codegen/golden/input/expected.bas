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
1320     PRINT "整数を入力してください":INPUT "", x
1330     PRINT "実数を入力してください":INPUT "", r
1340     PRINT "値を ";CHR$(34);"a(i)";CHR$(34);" に (100%) \":INPUT "", a(i)
1350     PRINT "大きな実数":INPUT "", big
1360     PRINT USING "x= ########  r= ######.####  a(i)= ######## ";x,r,a(i)
1370     PRINT USING "big= +#.# ";big
1380     PRINT "もう入力はありません":INPUT "", x
1390     PRINT USING "x= ######## ";x
1400     END
1410 REM ** プログラムここまで **
  
