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

        int x=0;        /* no comment */
        double r=0;        /* no comment */
        double big=0;        /* no comment */
        int i=0;        /* no comment */
        int a[3];        /* no comment */

        /* -------------------(以下ループ用変数) */
        /* -------------------(ここまで) */

        /* -- 配列変数初期化 -- */
        { int i_init;
        	for(i_init=0;i_init<3;i_init++)
        		a[i_init]=0;
        }
        /* ---------(初期化ここまで) */

        /* ** プログラムここから ** */
        i=1;
        printf("整数を入力してください\n");
        x = readInteger();
        printf("実数を入力してください\n");
        r = readDouble();
        printf("値を \"a[i]\" に (100%%) \\\n");
        a[i] = readInteger();
        printf("大きな実数\n");
        big = readDouble();
        printf("x=%d r=%f a[i]=%d\n",x,r,a[i]);
        printf("big=%+8.1f\n",big);
        printf("もう入力はありません\n");
        x = readInteger();
        printf("x=%d\n",x);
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
