refused: Goto文が使われているプログラムは
Javaで出力することが出来ません。
