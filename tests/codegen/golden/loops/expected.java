import java.io.*;

class loops {

/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */
/* t a m a r i s k 1.21 */
/*   作成日  ：01月02日 03時04分 */
/*   作成者  ：(未記入) */
/*   コメント：(未記入) */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* main-Routine (メインルーチンです) */

    public static void  main(String args[]) {

        /* ** 変数 ** */

        int n=0;        /* no comment */
        int i=0;        /* no comment */
        int j=0;        /* no comment */
        int p=0;        /* no comment */
        int 合計=0;        /* no comment */
        int q=0;        /* no comment */
        double avg=0;        /* no comment */
        double t=0;        /* no comment */
        int  [] a = new int [5];        /* no comment */
        double  [] w = new double [3];        /* no comment */

        /* -------------------(以下ループ用変数) */
        int loop00=0;        /* by tamarisk */
        int loop01=0;        /* by tamarisk */
        int loop02=0;        /* by tamarisk */
        int loop03=0;        /* by tamarisk */
        int loop04=0;        /* by tamarisk */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        System.out.println("何段まで表示しますか");
        n = readInteger();
        for (loop00 = 0;loop00<n;loop00++) {
            i = loop00;            /* 回数カウンタ */
            for (loop01 = 0;loop01<3;loop01++) {
                j = loop01;                /* 回数カウンタ */
                if (j==1) {
                    //YES 処理
                    continue;
                } else {
                    //NO 処理
                }
                p=(i+1)*(j+1);
                System.out.println("積=" + p);
            }
            if (i==1) {
                //YES 処理
                break;
            } else {
                //NO 処理
            }
        }
        for (loop02 = 0;loop02<5;loop02++) {
            i = loop02;            /* 回数カウンタ */
            a[i]=i*i-3;
        }
        for (loop03 = 0;loop03<3;loop03++) {
            i = loop03;            /* 回数カウンタ */
            System.out.println("重さ");
            w[i] = readDouble();
        }
        合計=0;
        for (loop04 = 0;loop04<5;loop04++) {
            i = loop04;            /* 回数カウンタ */
            合計=合計+a[i];
        }
        System.out.println("合計=" + 合計);
        q=合計/4;
        System.out.println("q=" + q);
        avg=(w[0]+w[1]+w[2])/3.0;
        System.out.println("avg=" + formatReal("%+8.2f", avg));
        q=0-合計;
        System.out.println("neg=" + q + " " + a[0]);
        t=q*1.5;
        System.out.println("t=" + formatReal("%+8.1f", t) + " e=" + formatReal("%+.2e", t));
        i=0;
        while (i<10 && a[i]<10) {
            i=i+1;
        }
        System.out.println("first big at " + i);
        do {
            i=i-1;
            合計=合計*2;
        } while (!(i<=0 || 合計>1000));
        System.out.println("i=" + i + " 合計=" + 合計);
        return;
        /* ** プログラムここまで ** */
    }


    //////////////////////////
    /* 補助関数（以下自動生成） */

    /* ** 書式付き表示 ** */

    public static String formatReal(String form, double value) {
        if (Double.isNaN(value) || Double.isInfinite(value)) {
            String sign = Double.doubleToRawLongBits(value) < 0 ? "-" : form.startsWith("%+") ? "+" : "";
            String width = form.replaceAll("[^0-9.]", "").replaceAll("[.].*", "");
            return String.format("%" + width + "s", sign + (Double.isNaN(value) ? "nan" : "inf"));
        }
        java.math.BigDecimal exact = new java.math.BigDecimal(value);
        int point = form.indexOf('.');
        int digits = point < 0 ? 6 : Integer.parseInt(form.substring(point + 1, form.length() - 1));
        if (form.endsWith("e")) {
            exact = exact.round(new java.math.MathContext(digits + 1, java.math.RoundingMode.HALF_EVEN));
        } else {
            exact = exact.setScale(digits, java.math.RoundingMode.HALF_EVEN);
        }
        String text = String.format(java.util.Locale.ROOT, form, exact);
        if (exact.signum() == 0 && Double.doubleToRawLongBits(value) < 0) {
            text = text.indexOf('+') >= 0 ? text.replaceFirst("[+]", "-") : "-" + text;
        }
        return text;
    }


    //////////////////////////
    /* 読み込み関数 */
    static BufferedReader inputStream
    	 = new BufferedReader(new InputStreamReader(System.in));
    public static String read() {
        try {
            return inputStream.readLine();
        } catch (java.io.IOException e) {// 読み込み時例外処理
            System.out.println("Could not get input. Sorry.");
            System.exit(0);
            return "";
        }
    }
    public static String leadingNumber(String form) {
        java.util.regex.Matcher number = java.util.regex.Pattern.compile("\\s*(" + form + ")").matcher(read());
        return number.lookingAt() ? number.group(1) : "";
    }
    public static int readInteger() { 
        try {
            return (int)Long.parseLong(leadingNumber("[+-]?\\d+"));
        } catch(Exception e) {
            return 0;
        }
    }
    public static double readDouble() {
        try {
            return Double.valueOf(leadingNumber("[+-]?(\\d+[.]?\\d*|[.]\\d+)([eE][+-]?\\d+)?")).doubleValue();
        } catch(Exception e) {
            return 0;
        }
    }

}