#include <stdio.h>
#include <stdlib.h>
#include <math.h>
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
        int j=0;        /* no comment */
        int c=0;        /* no comment */

        /* -------------------(以下ループ用変数) */
        int loop00=0;        /* by tamarisk */
        int loop01=0;        /* by tamarisk */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        c=4;
Label01:
        c=c-1;
        for (loop00 = 0;loop00<3;loop00++) {
            i = loop00;            /* 回数カウンタ */
            for (loop01 = 0;loop01<3;loop01++) {
                j = loop01;                /* 回数カウンタ */
                if (i==c && j==2) {
                    /* YES 処理 */
                    goto Label06;
                } else {
                    /* NO 処理 */
                }
            }
        }
        printf("not found c=%d\n",c);
        if (c>1) {
            /* YES 処理 */
            goto Label01;
        } else {
            /* NO 処理 */
        }
        goto Label07;
Label06:
        printf("found i=%d j=%d c=%d\n",i,j,c);
Label07:
        printf("done\n");
        return 0;
        /* ** プログラムここまで ** */
    }
