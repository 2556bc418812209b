1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：(未記入)
1050 REM   コメント：(未記入)
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM main-Routine (メインルーチンです)

1200 REM ---- 以下自動生成関数 ----
1210   DEF FNMOD(p,q)=p MOD q
1220   DEF FNTRUNC(p)=SGN(p)*INT(ABS(p))
1230 REM ** 変数 **
1240   REM DEFINT  i
1250   REM DEFINT  k
1260   REM DEFINT  r3
1270   REM DEFINT  r5
1280 REM -------------------(以下ループ用変数)
1290   REM DEFINT  loop00
1300 REM -------------------(ここまで)
1310 REM ** プログラムここから **
1330     IF (15)<=0 THEN GOTO 1570
1331     FOR loop00=0 TO (15-1) : i=loop00
1340       k=i+1
1350       r3=FNTRUNC(FNMOD(k,3))
1360       r5=FNTRUNC(FNMOD(k,5))
1370       IF (r3=0 AND r5=0) THEN GOTO 1380 ELSE GOTO 1410
1380 REM YES 処理
1390         PRINT "FizzBuzz"
1400         GOTO 1550
1410 REM NO 処理
1420         IF (r3=0) THEN GOTO 1430 ELSE GOTO 1460
1430 REM YES 処理
1440           PRINT "Fizz"
1450           GOTO 1540
1460 REM NO 処理
1470           IF (r5=0) THEN GOTO 1480 ELSE GOTO 1510
1480 REM YES 処理
1490             PRINT "Buzz"
1500             GOTO 1530
1510 REM NO 処理
1520             PRINT USING " ######## ";k
1530 REM IF文ここまで
1540 REM IF文ここまで
1550 REM IF文ここまで
1560     NEXT loop00
1570     END
1580 REM ** プログラムここまで **
  
