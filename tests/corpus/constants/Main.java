// Constants of every kind: the many constants of Big, Japanese and other non-ASCII strings
// (printed as their character codes, so the output does not depend on the console's
// encoding), and ConstantValue fields.
public class Main {
    static final String[] TEXTS = {
        "日本語のテキスト",
        "ｶﾀｶﾅとカタカナ",
        "ソ表能十",  // second bytes 0x5C in Shift_JIS
        "①②③〜～",
        "NUL:\u0000:end",
        "smile \uD83D\uDE00",
        "€ and ü",
        "",
    };
    static final int ANSWER = 42;
    static final char KANA = 'ア';
    static final String GREETING = "こんにちは";

    static String codes(String s) {
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < s.length(); i++) {
            if (i > 0) sb.append(',');
            sb.append(Integer.toHexString(s.charAt(i)));
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        for (int i = 0; i < TEXTS.length; i++)
            System.out.println(TEXTS[i].length() + " " + TEXTS[i].hashCode() + " [" + codes(TEXTS[i]) + "]");
        System.out.println(codes(GREETING + KANA) + " " + ANSWER);
        System.out.println(GREETING.indexOf('に') + " " + "日本".equals(TEXTS[0].substring(0, 2)));
        Big b = new Big();
        System.out.println("big " + b.all());
        System.out.println("hot " + Big.hot(5));
    }
}
