# zsh -f zsh_complete.zsh FOLDER COMPLETION_FOLDER LINE...: types each LINE and a Tab into an
# interactive zsh that has the completion functions of COMPLETION_FOLDER, in FOLDER; the words the
# completion offers for the Nth line go to FOLDER/words.N, one a line.
folder=$1
completions=$2
shift 2
zmodload zsh/zpty
zpty shell zsh -f -i
zpty -w shell "fpath=($completions \$fpath); autoload -Uz compinit; compinit -u -d $folder/.zcompdump; cd $folder"
# Every word offered passes through compadd.
zpty -w shell 'compadd() { local -a offered; builtin compadd -O offered "$@"; print -rl -- $offered >>$offered_to; builtin compadd "$@"; }'
# Waits until the shell has run the command that makes the mark.
synchronise() {
  zpty -w shell $'\C-u'"touch $folder/.mark.$1"
  for i in {1..400}; do [[ -e $folder/.mark.$1 ]] && return; sleep 0.05; done
}
synchronise 0
n=0
for line in "$@"; do
  n=$((n + 1))
  zpty -w shell $'\C-u'"offered_to=$folder/words.$n; touch \$offered_to"
  # Typed only once the shell waits for input again: text typed ahead of the prompt is not completed.
  sleep 0.1
  zpty -w -n shell "$line"$'\t'
  sleep 0.1
  synchronise $n
done
zpty -d shell
