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

        /* ** プログラムここから ** */
        /* 挨拶を表示します * / 閉じ記号も書けます */
        printf("Hello, world\n");
        printf("こんにちは、ソースの世界\n");
        return 0;
        /* ** プログラムここまで ** */
    }
