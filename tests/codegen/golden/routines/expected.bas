1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：(未記入)
1050 REM   コメント：(未記入)
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM hyouji-Routine (値を表示します)

1080 REM ** プログラムここから **
1210     GOTO 1240
1220     PRINT USING "値は ######## ";atai.hyouji
1230     RETURN
1240 REM ** プログラムここまで **
  
1250 REM nibai-Routine (二倍を返します)

1260 REM ** 変数 **
1270 REM この変数に関数の値を代入してください
1280   REM DEFINT  retValue.nibai
1290 REM -------------------(以下ループ用変数)
1300 REM -------------------(ここまで)
1310 REM ** プログラムここから **
1320     GOTO 1410
1330     retValue.nibai=atai.nibai*2
1340     IF (atai.nibai>100) THEN GOTO 1350 ELSE GOTO 1380
1350 REM YES 処理
1360       PRINT "big"
1370       GOTO 1390
1380 REM NO 処理
1390 REM IF文ここまで
1400     RETURN
1410 REM ** プログラムここまで **
  
1420 REM main-Routine (メインルーチンです)

1430 REM ** 変数 **
1440   REM DEFINT  x
1450 REM -------------------(以下ループ用変数)
1460 REM -------------------(ここまで)
1470 REM ** プログラムここから **
1490     x=4
1500 atai.nibai=x : GOSUB 1330 : x = retValue.nibai
1510 atai.hyouji=x : GOSUB 1220
1520     IF (x=8) THEN GOTO 1530 ELSE GOTO 1560
1530 REM YES 処理
1540       PRINT "ok"
1550       GOTO 1570
1560 REM NO 処理
1570 REM IF文ここまで
1580     GOTO 1600
1590     PRINT "skipped"
1600     PRINT "done"
1610     END
1620 REM ** プログラムここまで **
  
