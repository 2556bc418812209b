#include <stdio.h>
#include <stdlib.h>
#include <math.h>
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */
/* t a m a r i s k 1.21 */
/*   作成日  ：01月02日 03時04分 */
/*   作成者  ：(未記入) */
/*   コメント：(未記入) */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* hyouji-Routine (値を表示します) */

    void  hyouji(int atai) {

        /* ** プログラムここから ** */
        printf("値は%d\n",atai);
        return;
        /* ** プログラムここまで ** */
    }
    /* nibai-Routine (二倍を返します) */

    int  nibai(int atai) {

        /* -- 変数 -- */

        int retValue=0;        /* この変数に関数の値を代入してください */

        /* -------------------(以下ループ用変数) */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        retValue=atai*2;
        if (atai>100) {
            /* YES 処理 */
            printf("big\n");
        } else {
            /* NO 処理 */
        }
        return retValue;
        /* ** プログラムここまで ** */
    }
    /* main-Routine (メインルーチンです) */

    int  main(int argc,char *argv[]) {

        /* -- 変数 -- */

        int x=0;        /* no comment */

        /* -------------------(以下ループ用変数) */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        x=4;
        x = nibai(x);
        hyouji(x);
        if (x==8) {
            /* YES 処理 */
            printf("ok\n");
        } else {
            /* NO 処理 */
        }
        goto Label02;
        printf("skipped\n");
Label02:
        printf("done\n");
        return 0;
        /* ** プログラムここまで ** */
    }
