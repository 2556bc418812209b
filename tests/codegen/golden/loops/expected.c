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
/*   作成者  ：(未記入) */
/*   コメント：(未記入) */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* main-Routine (メインルーチンです) */

    int  main(int argc,char *argv[]) {

        /* -- 変数 -- */

        int n=0;        /* no comment */
        int i=0;        /* no comment */
        int j=0;        /* no comment */
        int p=0;        /* no comment */
        int 合計=0;        /* no comment */
        int q=0;        /* no comment */
        double avg=0;        /* no comment */
        double t=0;        /* no comment */
        int a[5];        /* no comment */
        double w[3];        /* no comment */

        /* -------------------(以下ループ用変数) */
        int loop00=0;        /* by tamarisk */
        int loop01=0;        /* by tamarisk */
        int loop02=0;        /* by tamarisk */
        int loop03=0;        /* by tamarisk */
        int loop04=0;        /* by tamarisk */
        /* -------------------(ここまで) */

        /* -- 配列変数初期化 -- */
        { int i_init;
        	for(i_init=0;i_init<5;i_init++)
        		a[i_init]=0;
        	for(i_init=0;i_init<3;i_init++)
        		w[i_init]=0;
        }
        /* ---------(初期化ここまで) */

        /* ** プログラムここから ** */
        printf("何段まで表示しますか\n");
        n = readInteger();
        for (loop00 = 0;loop00<n;loop00++) {
            i = loop00;            /* 回数カウンタ */
            for (loop01 = 0;loop01<3;loop01++) {
                j = loop01;                /* 回数カウンタ */
                if (j==1) {
                    /* YES 処理 */
                    continue;
                } else {
                    /* NO 処理 */
                }
                p=(i+1)*(j+1);
                printf("積=%d\n",p);
            }
            if (i==1) {
                /* YES 処理 */
                break;
            } else {
                /* NO 処理 */
            }
        }
        for (loop02 = 0;loop02<5;loop02++) {
            i = loop02;            /* 回数カウンタ */
            a[i]=i*i-3;
        }
        for (loop03 = 0;loop03<3;loop03++) {
            i = loop03;            /* 回数カウンタ */
            printf("重さ\n");
            w[i] = readDouble();
        }
        合計=0;
        for (loop04 = 0;loop04<5;loop04++) {
            i = loop04;            /* 回数カウンタ */
            合計=合計+a[i];
        }
        printf("合計=%d\n",合計);
        q=合計/4;
        printf("q=%d\n",q);
        avg=(w[0]+w[1]+w[2])/3.0;
        printf("avg=%+8.2f\n",avg);
        q=0-合計;
        printf("neg=%d %d\n",q,a[0]);
        t=q*1.5;
        printf("t=%+8.1f e=%+.2e\n",t,t);
        i=0;
        while (i<10 && a[i]<10) {
            i=i+1;
        }
        printf("first big at %d\n",i);
        do {
            i=i-1;
            合計=合計*2;
        } while (!(i<=0 || 合計>1000));
        printf("i=%d 合計=%d\n",i,合計);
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
