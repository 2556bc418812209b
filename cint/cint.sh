#!/bin/sh
# Runs a program tamarisk wrote as C. tamarisk starts this script in its own directory with
# two arguments: the run file (relative to this directory, or a full path) and this
# directory. The program is compiled and run with "tcc -run"; without tcc it is compiled
# with cc into a private temporary directory and run from there. It reads this console's
# input and writes to its output. When the input is a terminal, the console stays open
# until Enter is pressed, so that the learner can read what the program wrote.
# The exit status is the program's (or the compiler's, when the program does not compile).

if [ $# -ne 2 ]; then
    echo "使い方: cint.sh 実行ファイル 実行環境のディレクトリ" >&2
    exit 2
fi
source_file=$1
runner_directory=$2
case $source_file in
    /*) ;;
    *) source_file=$runner_directory/$source_file ;;
esac

run_with_tcc() {
    tcc -xc -run "$source_file"
}

run_with_cc() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/tamarisk-cc.XXXXXX") || return 1
    trap 'rm -rf "$work"' EXIT
    trap 'exit 130' INT TERM
    cc -x c -o "$work/program" "$source_file" -lm && "$work/program"
}

if command -v tcc >/dev/null 2>&1; then
    run_with_tcc
elif command -v cc >/dev/null 2>&1; then
    run_with_cc
else
    echo "C コンパイラ (tcc または cc) が見つかりません" >&2
    false
fi
status=$?

if [ -t 0 ]; then
    printf '\n終了しました。Enter キーを押してください。'
    read -r _
fi
exit $status
