import java.io.*;

class input {

/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */
/* t a m a r i s k 1.21 */
/*   作成日  ：01月02日 03時04分 */
/*   作成者  ：(未記入) */
/*   コメント：(未記入) */
/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */

/* main-Routine (メインルーチンです) */

    public static void  main(String args[]) {

        /* ** 変数 ** */

        int x=0;        /* no comment */
        double r=0;        /* no comment */
        double big=0;        /* no comment */
        int i=0;        /* no comment */
        int  [] a = new int [3];        /* no comment */

        /* -------------------(以下ループ用変数) */
        /* -------------------(ここまで) */

        /* ** プログラムここから ** */
        i=1;
        System.out.println("整数を入力してください");
        x = readInteger();
        System.out.println("実数を入力してください");
        r = readDouble();
        System.out.println("値を \"a[i]\" に (100%) \\");
        a[i] = readInteger();
        System.out.println("大きな実数");
        big = readDouble();
        System.out.println("x=" + x + " r=" + formatReal("%f", r) + " a[i]=" + a[i]);
        System.out.println("big=" + formatReal("%+8.1f", big));
        System.out.println("もう入力はありません");
        x = readInteger();
        System.out.println("x=" + x);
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