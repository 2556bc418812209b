1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：(未記入)
1050 REM   コメント：(未記入)
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM main-Routine (メインルーチンです)

1200 REM ** 変数 **
1210   REM DEFINT  i
1220   REM DEFINT  j
1230   REM DEFINT  c
1240 REM -------------------(以下ループ用変数)
1250   REM DEFINT  loop00
1260   REM DEFINT  loop01
1270 REM -------------------(ここまで)
1280 REM ** プログラムここから **
1300     c=4
1310     c=c-1
1320     loop00=0
1321     IF loop00>=(3) THEN GOTO 1420
1322     i=loop00
1330       loop01=0
1331       IF loop01>=(3) THEN GOTO 1410
1332       j=loop01
1340         IF (i=c AND j=2) THEN GOTO 1350 ELSE GOTO 1380
1350 REM YES 処理
1360           GOTO 1500
1370           GOTO 1390
1380 REM NO 処理
1390 REM IF文ここまで
1400       loop01=loop01+1 : GOTO 1331
1410     loop00=loop00+1 : GOTO 1321
1420     PRINT USING "not found c= ######## ";c
1430     IF (c>1) THEN GOTO 1440 ELSE GOTO 1470
1440 REM YES 処理
1450       GOTO 1310
1460       GOTO 1480
1470 REM NO 処理
1480 REM IF文ここまで
1490     GOTO 1510
1500     PRINT USING "found i= ########  j= ########  c= ######## ";i,j,c
1510     PRINT "done"
1520     END
1530 REM ** プログラムここまで **
  
