#include <stdio.h>
#include <stdlib.h>
#include <math.h>
int mod(int a,int b);
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */
/* t a m a r i s k 1.21 */
/*   作成日  ：01月02日 03時04分 */
/*   作成者  ：(未記入) */
/*   コメント：(未記入) */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* main-Routine (メインルーチンです) */

    int  main(int argc,char *argv[]) {

        /* -- 変数 -- */

        int i=0;        /* no comment */
        int k=0;        /* no comment */
        int r3=0;        /* no comment */
        int r5=0;        /* no comment */

        /* -------------------(以下ループ用変数) */
        int loop00=0;        /* by tamarisk */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        for (loop00 = 0;loop00<15;loop00++) {
            i = loop00;            /* 回数カウンタ */
            k=i+1;
            r3=mod(k,3);
            r5=mod(k,5);
            if (r3==0 && r5==0) {
                /* YES 処理 */
                printf("FizzBuzz\n");
            } else {
                /* NO 処理 */
                if (r3==0) {
                    /* YES 処理 */
                    printf("Fizz\n");
                } else {
                    /* NO 処理 */
                    if (r5==0) {
                        /* YES 処理 */
                        printf("Buzz\n");
                    } else {
                        /* NO 処理 */
                        printf("%d\n",k);
                    }
                }
            }
        }
        return 0;
        /* ** プログラムここまで ** */
    }

    /* ** 剰余関数 ** */

    int mod(int a,int b) {
        return a%b;
    }
