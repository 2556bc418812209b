import java.io.*;

class numbers {

/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */
/* t a m a r i s k 1.21 */
/*   作成日  ：01月02日 03時04分 */
/*   作成者  ：表ソ太郎 */
/*   コメント：表示の書式と関数 */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* main-Routine (メインルーチンです) */

    public static void  main(String args[]) {

        /* ** 変数 ** */

        int x=0;        /* no comment */
        double r=0;        /* no comment */
        double h=0;        /* no comment */
        double e=0;        /* no comment */
        double q=0;        /* no comment */
        int m=0;        /* no comment */
        int i=0;        /* no comment */
        int  [] a = new int [5];        /* no comment */
        double  [] b = new double [3];        /* no comment */

        /* -------------------(以下ループ用変数) */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        x=7;
        i=2;
        a[i]=x*3;
        System.out.println("x=" + x);
        r=2.5;
        System.out.println("r=" + formatReal("%f", r));
        System.out.println("d:" + (int)(r));
        h=255.75;
        System.out.println("x:" + String.format("%X", (int)(h)));
        e=1234.5;
        System.out.println("e:" + formatReal("%+e", e));
        System.out.println("e3:" + formatReal("%+.3e", e));
        System.out.println("f:" + formatReal("%+f", r));
        q=3.14159;
        System.out.println("f3:" + formatReal("%+8.3f", q));
        System.out.println("a[i]=" + a[i]);
        b[i]=q*2;
        System.out.println("b:" + formatReal("%+8.2f", b[i]));
        r=Math.sqrt(16.0);
        System.out.println("sqrt=" + formatReal("%+8.1f", r));
        r=Math.pow(2.0,10.0);
        System.out.println("pow=" + (int)(r));
        m=mod(17,5);
        System.out.println("mod=" + m);
        r=Math.floor(3.7);
        System.out.println("floor=" + formatReal("%+8.1f", r));
        r=Math.abs(-2.5);
        System.out.println("abs=" + formatReal("%+8.1f", r));
        r=Math.random();
        if (r>=0 && r<1) {
            //YES 処理
            System.out.println("random ok");
        } else {
            //NO 処理
        }
        r=Math.tanh(0.0)+Math.tan(0.0);
        System.out.println("tan=" + formatReal("%+8.1f", r));
        System.out.println("several " + x + " and " + formatReal("%f", r));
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

}