#include <stdio.h>
#include <stdlib.h>
#include <math.h>
#define TRUE 1
#define FALSE 0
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
        int n=0;        /* no comment */
        int s=0;        /* no comment */
        int k=0;        /* no comment */
        int 回数=0;        /* no comment */

        /* -------------------(以下ループ用変数) */
        int loop00=0;        /* by tamarisk */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        x=5;
        if (x>3) {
            /* YES 処理 */
            if (x==5) {
                /* YES 処理 */
                printf("five\n");
            } else {
                /* NO 処理 */
                printf("not five\n");
            }
        } else {
            /* NO 処理 */
            if (x<0) {
                /* YES 処理 */
                printf("negative\n");
            } else {
                /* NO 処理 */
                printf("small\n");
            }
        }
        if (x<0 || x==5 || x>100) {
            /* YES 処理 */
            printf("or ok\n");
        } else {
            /* NO 処理 */
        }
        if (x>0 && x<10) {
            /* YES 処理 */
        } else {
            /* NO 処理 */
            printf("and ng\n");
        }
        for (loop00 = 0;loop00<3;loop00++) {
            回数 = loop00;            /* 回数カウンタ */
            printf("回数=%d\n",回数);
        }
        s=0;
        while (s<100) {
            s=s+3;
            if (s==6) {
                /* YES 処理 */
                continue;
            } else {
                /* NO 処理 */
            }
            if (s>10) {
                /* YES 処理 */
                break;
            } else {
                /* NO 処理 */
            }
            printf("s=%d\n",s);
        }
        k=0;
        do {
            k=k+1;
            if (k==1) {
                /* YES 処理 */
                continue;
            } else {
                /* NO 処理 */
            }
            printf("k=%d\n",k);
        } while (!(k>=3 || k==10));
        do {
            k=k+1;
        } while (!(k>=5 && k>0));
        printf("k=%d\n",k);
        while (TRUE) {
            k=k+1;
            if (k>7) {
                /* YES 処理 */
                break;
            } else {
                /* NO 処理 */
            }
        }
        printf("k=%d\n",k);
        n=0;
Label18:
        n=n+1;
        printf("n=%d\n",n);
        if (n<3) {
            /* YES 処理 */
            goto Label18;
        } else {
            /* NO 処理 */
        }
        goto Label20;
        printf("skipped\n");
Label20:
        printf("after goto\n");
        if (n==3) {
            /* YES 処理 */
            printf("end\n");
            return 0;
        } else {
            /* NO 処理 */
        }
        printf("not reached\n");
        return 0;
        /* ** プログラムここまで ** */
    }
