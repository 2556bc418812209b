1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：表ソ太郎
1050 REM   コメント：点数を入力してマーク【ー】付きで平均を表示します。\ と | も使えます
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM heikinchi-Routine (配列の平均値を返す関数です)

1200 REM ---- 以下自動生成関数 ----
1210   DEF FNTRUNC(p)=SGN(p)*INT(ABS(p))
1220 REM ** 変数 **
1230 REM この変数に関数の値を代入してください
1240   REM DEFDBL  retValue.heikinchi
1250 REM 添字
1260   REM DEFINT  i.heikinchi
1270 REM 合計
1280   REM DEFINT  goukei.heikinchi
1290 REM -------------------(以下ループ用変数)
1300   REM DEFINT  loop00.heikinchi
1310 REM -------------------(ここまで)
1320 REM ** プログラムここから **
1330     GOTO 1400
1340     goukei.heikinchi=0
1350     IF (10)<=0 THEN GOTO 1380
1351     FOR loop00.heikinchi=0 TO (10-1) : i.heikinchi=loop00.heikinchi
1360       goukei.heikinchi=goukei.heikinchi+hairetsu.heikinchi(i.heikinchi)
1370     NEXT loop00.heikinchi
1380     retValue.heikinchi=goukei.heikinchi/10.0
1390     RETURN
1400 REM ** プログラムここまで **
  
1410 REM hyouji-Routine (値をマーク付きで表示します)

1420 REM ---- 以下自動生成関数 ----
1430   DEF FNTRUNC(p)=SGN(p)*INT(ABS(p))
1440 REM ** 変数 **
1450 REM 表示する文字列
1460   REM DEFSTR  moji.hyouji
1470 REM -------------------(以下ループ用変数)
1480 REM -------------------(ここまで)
1490 REM ** プログラムここから **
1500     GOTO 1550
1510     moji.hyouji="★ポイント："
1520     PRINT USING "&         &_+ ######## ";moji.hyouji,atai.hyouji
1530 REM ここで呼び出し元へ戻ります
1540     RETURN
1550 REM ** プログラムここまで **
  
1560 REM main-Routine (メインルーチンです)

1570 REM ---- 以下自動生成関数 ----
1580   DEF FNTRUNC(p)=SGN(p)*INT(ABS(p))
1590 REM ** 変数 **
1600 REM 入力された数
1610   REM DEFINT  kazu
1620 REM 平均値ソース
1630   REM DEFDBL  heikin
1640 REM 点数の表ー覧マ
1650   REM DEFINT  tensuu
1660   DIM tensuu(10)
1670 REM 回数カウンタ
1680   REM DEFINT  kaisu
1690 REM ボールとポイントの合計
1700   REM DEFINT  V.5
1710 REM -------------------(以下ループ用変数)
1720   REM DEFINT  loop00
1730   REM DEFINT  loop01
1740 REM -------------------(ここまで)
1750 REM ** プログラムここから **
1770 REM ソース表示プログラム：ボール・ポイント・マーク【ー】
1780     kazu=0
1790     PRINT "数を入力してください（ソ－ト対象）：":INPUT "", kazu
1800     PRINT USING "& ######## ";"";CHR$(34);"表示：";CHR$(34);"+",kazu
1810     IF (kazu>=0) THEN GOTO 1820 ELSE GOTO 1910
1820 REM YES 処理
1830       IF (kazu=0) THEN GOTO 1840 ELSE GOTO 1870
1840 REM YES 処理
1850         heikin=0.0
1860         GOTO 1890
1870 REM NO 処理
1880 REM ０以外はそのまま
1890 REM IF文ここまで
1900       GOTO 2000
1910 REM NO 処理
1920       IF (kazu<-100 OR kazu<>-1) THEN GOTO 1930 ELSE GOTO 1970
1930 REM YES 処理
1940         PRINT ""エラー：終了します""
1950         END
1960         GOTO 1990
1970 REM NO 処理
1980         PRINT ""負の数です""
1990 REM IF文ここまで
2000 REM IF文ここまで
2010     V.5=0
2020     IF (kazu)<=0 THEN GOTO 2150
2021     FOR loop00=0 TO (kazu-1) : kaisu=loop00
2030       tensuu(kaisu)=kaisu*2
2040       IF (V.5<100) THEN ELSE GOTO 2140  : REM 合計 が 100より小さい時の間繰り返し
2050         V.5=V.5+tensuu(kaisu)
2060         IF (V.5>50) THEN GOTO 2070 ELSE GOTO 2100
2070 REM YES 処理
2080           GOTO 2140 :REM BREAK
2090           GOTO 2120
2100 REM NO 処理
2110           GOTO 2130 :REM CONTINUE
2120 REM IF文ここまで
2130       GOTO 2040 
2140     NEXT loop00
2150     IF (3)<=0 THEN GOTO 2220
2151     FOR loop01=0 TO (3-1)
2160       PRINT ""繰り返し表示マーク""
2170 REM kazu が 0より大きいかつ kazu が 10より小さい時まで繰り返し
2180         kazu=kazu-1
2190         GOTO 2200 :REM CONTINUE
2200       IF (kazu<=0 OR kazu>=10) THEN GOTO 2170 
2210     NEXT loop01
2220     GOTO 1800
2230     GOTO 2300
2240     IF (heikin<=1.5) THEN GOTO 2250 ELSE GOTO 2280
2250 REM YES 処理
2260       PRINT USING " ######.#### ";heikin
2270       GOTO 2290
2280 REM NO 処理
2290 REM IF文ここまで
2300 /* 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソー
2310 atai.hyouji=kazu : GOSUB 1510
2320     heikin=heikinchi(!array error!)
2330     PRINT USING ""平均は"_+ ######.#### ";heikin
2340     END
2350 REM ** プログラムここまで **
  
