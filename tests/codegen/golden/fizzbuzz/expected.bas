1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：(未記入)
1050 REM   コメント：(未記入)
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM main-Routine (メインルーチンです)

1200 REM ---- 以下自動生成関数 ----
1210   DEF FNMOD(p,q)=CVI(MKI$(p)) MOD CVI(MKI$(q))
1220 REM ** 変数 **
1230   REM DEFINT  i
1240   REM DEFINT  k
1250   REM DEFINT  r3
1260   REM DEFINT  r5
1270 REM -------------------(以下ループ用変数)
1280   REM DEFINT  loop00
1290 REM -------------------(ここまで)
1300 REM ** プログラムここから **
1320     loop00=0
1321     IF loop00>=(15) THEN GOTO 1560
1322     i=loop00
1330       k=i+1
1340       r3=(k-3*CVI(MKI$(k/3)))
1350       r5=(k-5*CVI(MKI$(k/5)))
1360       IF (r3=0 AND r5=0) THEN GOTO 1370 ELSE GOTO 1400
1370 REM YES 処理
1380         PRINT "FizzBuzz"
1390         GOTO 1540
1400 REM NO 処理
1410         IF (r3=0) THEN GOTO 1420 ELSE GOTO 1450
1420 REM YES 処理
1430           PRINT "Fizz"
1440           GOTO 1530
1450 REM NO 処理
1460           IF (r5=0) THEN GOTO 1470 ELSE GOTO 1500
1470 REM YES 処理
1480             PRINT "Buzz"
1490             GOTO 1520
1500 REM NO 処理
1510             PRINT USING " ######## ";k
1520 REM IF文ここまで
1530 REM IF文ここまで
1540 REM IF文ここまで
1550     loop00=loop00+1 : GOTO 1321
1560     END
1570 REM ** プログラムここまで **
  
