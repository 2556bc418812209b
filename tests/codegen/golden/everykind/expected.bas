1000 WIDTH 255
1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
1020 REM t a m a r i s k 1.21
1030 REM   作成日  ：01月02日 03時04分
1040 REM   作成者  ：表ソ太郎
1050 REM   コメント：点数を入力してマーク【ー】付きで平均を表示します。\ と | も使えます
1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

1070 REM heikinchi-Routine (配列の平均値を返す関数です)

1200 REM ** 変数 **
1210 REM この変数に関数の値を代入してください
1220   REM DEFDBL  retValue.heikinchi
1230 REM 添字
1240   REM DEFINT  i.heikinchi
1250 REM 合計
1260   REM DEFINT  goukei.heikinchi
1270 REM -------------------(以下ループ用変数)
1280   REM DEFINT  loop00.heikinchi
1290 REM -------------------(ここまで)
1300 REM ** プログラムここから **
1310     GOTO 1380
1320     goukei.heikinchi=0
1330     loop00.heikinchi=0
1331     IF loop00.heikinchi>=(10) THEN GOTO 1360
1332     i.heikinchi=loop00.heikinchi
1340       goukei.heikinchi=goukei.heikinchi+hairetsu.heikinchi(i.heikinchi)
1350     loop00.heikinchi=loop00.heikinchi+1 : GOTO 1331
1360     retValue.heikinchi=goukei.heikinchi/10.0
1370     RETURN
1380 REM ** プログラムここまで **
  
1390 REM hyouji-Routine (値をマーク付きで表示します)

1400 REM ** 変数 **
1410 REM 表示する文字列
1420   REM DEFSTR  moji.hyouji
1430 REM -------------------(以下ループ用変数)
1440 REM -------------------(ここまで)
1450 REM ** プログラムここから **
1460     GOTO 1510
1470     moji.hyouji="★ポイント："
1480     PRINT USING "&         &_+ ######## ";moji.hyouji,atai.hyouji
1490 REM ここで呼び出し元へ戻ります
1500     RETURN
1510 REM ** プログラムここまで **
  
1520 REM main-Routine (メインルーチンです)

1530 REM ** 変数 **
1540 REM 入力された数
1550   REM DEFINT  kazu
1560 REM 平均値ソース
1570   REM DEFDBL  heikin
1580 REM 点数の表ー覧マ
1590   REM DEFINT  tensuu
1600   DIM tensuu(10)
1610 REM 回数カウンタ
1620   REM DEFINT  kaisu
1630 REM ボールとポイントの合計
1640   REM DEFINT  V.5
1650 REM -------------------(以下ループ用変数)
1660   REM DEFINT  loop00
1670   REM DEFINT  loop01
1680 REM -------------------(ここまで)
1690 REM ** プログラムここから **
1710 REM ソース表示プログラム：ボール・ポイント・マーク【ー】
1720     kazu=0
1730     PRINT "数を入力してください（ソ－ト対象）：":GOSUB 2300 : kazu=VAL(KB.NUMBER$)
1740     PRINT USING "& ######## ";CHR$(34)+"表示："+CHR$(34)+"+",kazu
1750     IF (kazu>=0) THEN GOTO 1760 ELSE GOTO 1850
1760 REM YES 処理
1770       IF (kazu=0) THEN GOTO 1780 ELSE GOTO 1810
1780 REM YES 処理
1790         heikin=0.0
1800         GOTO 1830
1810 REM NO 処理
1820 REM ０以外はそのまま
1830 REM IF文ここまで
1840       GOTO 1940
1850 REM NO 処理
1860       IF (kazu<-100 OR kazu<>-1) THEN GOTO 1870 ELSE GOTO 1910
1870 REM YES 処理
1880         PRINT CHR$(34)+"エラー：終了します"+CHR$(34)
1890         END
1900         GOTO 1930
1910 REM NO 処理
1920         PRINT CHR$(34)+"負の数です"+CHR$(34)
1930 REM IF文ここまで
1940 REM IF文ここまで
1950     V.5=0
1960     loop00=0
1961     IF loop00>=(kazu) THEN GOTO 2090
1962     kaisu=loop00
1970       tensuu(kaisu)=kaisu*2
1980       IF (V.5<100) THEN ELSE GOTO 2080  : REM 合計 が 100より小さい時の間繰り返し
1990         V.5=V.5+tensuu(kaisu)
2000         IF (V.5>50) THEN GOTO 2010 ELSE GOTO 2040
2010 REM YES 処理
2020           GOTO 2080 :REM BREAK
2030           GOTO 2060
2040 REM NO 処理
2050           GOTO 2070 :REM CONTINUE
2060 REM IF文ここまで
2070       GOTO 1980 
2080     loop00=loop00+1 : GOTO 1961
2090     loop01=0
2091     IF loop01>=(3) THEN GOTO 2160
2100       PRINT CHR$(34)+"繰り返し表示マーク"+CHR$(34)
2110 REM kazu が 0より大きいかつ kazu が 10より小さい時まで繰り返し
2120         kazu=kazu-1
2130         GOTO 2140 :REM CONTINUE
2140       IF (kazu<=0 OR kazu>=10) THEN GOTO 2110 
2150     loop01=loop01+1 : GOTO 2091
2160     GOTO 1740
2170     GOTO 2240
2180     IF (heikin<=1.5) THEN GOTO 2190 ELSE GOTO 2220
2190 REM YES 処理
2200       PRINT USING " ######.#### ";heikin
2210       GOTO 2230
2220 REM NO 処理
2230 REM IF文ここまで
2240 /* 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソー
2250 atai.hyouji=kazu : GOSUB 1470
2260     heikin=heikinchi(!array error!)
2270     PRINT USING "& ######.#### ";CHR$(34)+"平均は"+CHR$(34)+"+",heikin
2280     END
2290 REM ** プログラムここまで **
  
2300 REM ---- 整数の読み込み（Cのscanf("%d")と同じ読み方） ----
2310   LINE INPUT "", KB.LINE$ : KB.NUMBER$=""
2320   IF KB.LINE$<>"" AND INSTR(" "+CHR$(9)+CHR$(11)+CHR$(12)+CHR$(13),LEFT$(KB.LINE$,1))>0 THEN KB.LINE$=MID$(KB.LINE$,2) : GOTO 2320
2330   IF LEFT$(KB.LINE$,1)="-" OR LEFT$(KB.LINE$,1)="+" THEN KB.NUMBER$=LEFT$(KB.LINE$,1) : KB.LINE$=MID$(KB.LINE$,2)
2340   IF LEFT$(KB.LINE$,1)>="0" AND LEFT$(KB.LINE$,1)<="9" THEN KB.NUMBER$=KB.NUMBER$+LEFT$(KB.LINE$,1) : KB.LINE$=MID$(KB.LINE$,2) : GOTO 2340
2350   IF VAL(KB.NUMBER$)=0 THEN KB.NUMBER$="0"
2360   RETURN
