import java.io.*;

class hello {

/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */
/* t a m a r i s k 1.21 */
/*   作成日  ：01月02日 03時04分 */
/*   作成者  ：(未記入) */
/*   コメント：(未記入) */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* main-Routine (メインルーチンです) */

    public static void  main(String args[]) {

        /* ** プログラムここから ** */
        //挨拶を表示します */ 閉じ記号も書けます
        System.out.println("Hello, world");
        System.out.println("こんにちは、ソースの世界");
        return;
        /* ** プログラムここまで ** */
    }

}