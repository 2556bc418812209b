#include <stdio.h>
#include <stdlib.h>
#include <math.h>
int readInteger();
double readDouble();

/*   読み込み用バッファ   */
char this_buf[256];

/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */
/* t a m a r i s k 1.21 */
/*   作成日  ：01月02日 03時04分 */
/*   作成者  ：表ソ太郎 */
/*   コメント：点数を入力してマーク【ー】付きで平均を表示します。\ と | も使えます */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* heikinchi-Routine (配列の平均値を返す関数です) */

    double  heikinchi(int hairetsu[]) {

        /* -- 変数 -- */

        double retValue=0;        /* この変数に関数の値を代入してください */
        int i=0;        /* 添字 */
        int goukei=0;        /* 合計 */

        /* -------------------(以下ループ用変数) */
        int loop00=0;        /* by tamarisk */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        goukei=0;
        for (loop00 = 0;loop00<10;loop00++) {
            i = loop00;            /* 回数カウンタ */
            goukei=goukei+hairetsu[i];
        }
        retValue=goukei/10.0;
        return retValue;
        /* ** プログラムここまで ** */
    }
    /* hyouji-Routine (値をマーク付きで表示します) */

    void  hyouji(int atai) {

        /* -- 変数 -- */

        char* moji=0;        /* 表示する文字列 */

        /* -------------------(以下ループ用変数) */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        moji="★ポイント：";
        printf("%s+%d\n",moji,atai);
        /* ここで呼び出し元へ戻ります */
        return;
        /* ** プログラムここまで ** */
    }
    /* main-Routine (メインルーチンです) */

    int  main(int argc,char *argv[]) {

        /* -- 変数 -- */

        int kazu=0;        /* 入力された数 */
        double heikin=0;        /* 平均値ソース */
        int tensuu[10];        /* 点数の表ー覧マ */
        int kaisu=0;        /* 回数カウンタ */
        int 合計=0;        /* ボールとポイントの合計 */

        /* -------------------(以下ループ用変数) */
        int loop00=0;        /* by tamarisk */
        int loop01=0;        /* by tamarisk */
        /* -------------------(ここまで) */

        /* -- 配列変数初期化 -- */
        { int i_init;
        	for(i_init=0;i_init<10;i_init++)
        		tensuu[i_init]=0;
        }
        /* ---------(初期化ここまで) */

        /* ** プログラムここから ** */
        /* ソース表示プログラム：ボール・ポイント・マーク【ー】 */
        kazu=0;
        printf("数を入力してください（ソ－ト対象）：\n");
        kazu = readInteger();
Label01:
        printf("\"表示：\"+%d\n",kazu);
        if (kazu>=0) {
            /* YES 処理 */
            if (kazu==0) {
                /* YES 処理 */
                heikin=0.0;
            } else {
                /* NO 処理 */
                /* ０以外はそのまま */
            }
        } else {
            /* NO 処理 */
            if (kazu<-100 || kazu!=-1) {
                /* YES 処理 */
                printf("\"エラー：終了します\"\n");
                return 0;
            } else {
                /* NO 処理 */
                printf("\"負の数です\"\n");
            }
        }
        合計=0;
        for (loop00 = 0;loop00<kazu;loop00++) {
            kaisu = loop00;            /* 回数カウンタ */
            tensuu[kaisu]=kaisu*2;
            while (合計<100) {
                合計=合計+tensuu[kaisu];
                if (合計>50) {
                    /* YES 処理 */
                    break;
                } else {
                    /* NO 処理 */
                    continue;
                }
            }
        }
        for (loop01 = 0;loop01<3;loop01++) {
            printf("\"繰り返し表示マーク\"\n");
            do {
                kazu=kazu-1;
                continue;
            } while (!(kazu>0 && kazu<10));
        }
        goto Label01;
        goto Label13;
        if (heikin<=1.5) {
            /* YES 処理 */
            printf("%f\n",heikin);
        } else {
            /* NO 処理 */
        }
Label13:
        /* 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク 直接記述：ソース【ー】マーク */ printf("%f\n", &%v2|&%);;
        hyouji(&%v1|&%);
        heikin=heikinchi(!array error!);
        printf("\"平均は\"+%f\n",heikin);
        return 0;
        /* ** プログラムここまで ** */
    }


    /* ////////////////////////// */
    /* 読み込み関数（以下自動生成） */
    void readLine() {
        if (fgets(this_buf,256,stdin)==NULL) this_buf[0]=0;
    }
    int readInteger() { 
        int val=0;
        readLine();
        sscanf( this_buf, "%d", &val );
        return val;
    }
    double readDouble() { 
        double val=0;
        readLine();
        sscanf( this_buf, "%lf", &val );
        return val;
    }
