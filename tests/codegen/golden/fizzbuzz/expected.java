import java.io.*;

class fizzbuzz {

/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */
/* t a m a r i s k 1.21 */
/*   作成日  ：01月02日 03時04分 */
/*   作成者  ：(未記入) */
/*   コメント：(未記入) */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* main-Routine (メインルーチンです) */

    public static void  main(String args[]) {

        /* ** 変数 ** */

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
                //YES 処理
                System.out.println("FizzBuzz");
            } else {
                //NO 処理
                if (r3==0) {
                    //YES 処理
                    System.out.println("Fizz");
                } else {
                    //NO 処理
                    if (r5==0) {
                        //YES 処理
                        System.out.println("Buzz");
                    } else {
                        //NO 処理
                        System.out.println(k);
                    }
                }
            }
        }
        return;
        /* ** プログラムここまで ** */
    }


    //////////////////////////
    /* 補助関数（以下自動生成） */

    /* ** 剰余関数 ** */

    public static int mod(int a,int b) {
        return a%b;
    }
    public static int mod(double a,double b) {
        return mod((int)a,(int)b);
    }

}