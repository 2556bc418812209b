#include <stdio.h>
#include <stdlib.h>
#include <math.h>
#include <time.h>
double _random();
int mod(int a,int b);
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */
/* t a m a r i s k 1.21 */
/*   作成日  ：01月02日 03時04分 */
/*   作成者  ：表ソ太郎 */
/*   コメント：表示の書式と関数 */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* main-Routine (メインルーチンです) */

    int  main(int argc,char *argv[]) {

        /* -- 変数 -- */

        int x=0;        /* no comment */
        double r=0;        /* no comment */
        double h=0;        /* no comment */
        double e=0;        /* no comment */
        double q=0;        /* no comment */
        int m=0;        /* no comment */
        int i=0;        /* no comment */
        int a[5];        /* no comment */
        double b[3];        /* no comment */

        /* -------------------(以下ループ用変数) */
        /* -------------------(ここまで) */

        /* -- 乱数初期化 -- */
        srand( (unsigned)time( NULL ) );

        /* -- 配列変数初期化 -- */
        { int i_init;
        	for(i_init=0;i_init<5;i_init++)
        		a[i_init]=0;
        	for(i_init=0;i_init<3;i_init++)
        		b[i_init]=0;
        }
        /* ---------(初期化ここまで) */

        /* ** プログラムここから ** */
        x=7;
        i=2;
        a[i]=x*3;
        printf("x=%d\n",x);
        r=2.5;
        printf("r=%f\n",r);
        printf("d:%d\n",(int)(r));
        h=255.75;
        printf("x:%X\n",(int)(h));
        e=1234.5;
        printf("e:%+e\n",e);
        printf("e3:%+.3e\n",e);
        printf("f:%+f\n",r);
        q=3.14159;
        printf("f3:%+8.3f\n",q);
        printf("a[i]=%d\n",a[i]);
        b[i]=q*2;
        printf("b:%+8.2f\n",b[i]);
        r=sqrt(16.0);
        printf("sqrt=%+8.1f\n",r);
        r=pow(2.0,10.0);
        printf("pow=%d\n",(int)(r));
        m=mod(17,5);
        printf("mod=%d\n",m);
        r=floor(3.7);
        printf("floor=%+8.1f\n",r);
        r=fabs(-2.5);
        printf("abs=%+8.1f\n",r);
        r= _random();
        if (r>=0 && r<1) {
            /* YES 処理 */
            printf("random ok\n");
        } else {
            /* NO 処理 */
        }
        r=tanh(0.0)+tan(0.0);
        printf("tan=%+8.1f\n",r);
        printf("several %d and %f\n",x,r);
        return 0;
        /* ** プログラムここまで ** */
    }

    /* ** 乱数発生用関数 ** */

    double _random() {
	double a;
        a = rand();
        return a/RAND_MAX;
    }

    /* ** 剰余関数 ** */

    int mod(int a,int b) {
        return a%b;
    }
