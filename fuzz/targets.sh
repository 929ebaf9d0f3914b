# The fuzz targets, their seeds and their longest inputs: sourced by scripts/fuzz.sh,
# fuzz/rates.sh and fuzz/campaign.sh with $root set to the source tree.
fuzz_build="$root/build-fuzz"
fuzz_corpora="$(cd "$root/.." && pwd)/shared/corpora"
fuzz_targets="arena bmp settings challenge progress clipboard codes pack ghost solve figures"

# Seeds of each target: folders of sample files, taken where they exist.
seeds_arena=("$root/fuzz/seeds/arena" "$root/examples" "$root/tests/runner/data")
seeds_bmp=("$fuzz_corpora/bmpsuite/g" "$fuzz_corpora/bmpsuite/q" "$fuzz_corpora/bmpsuite/b"
           "$fuzz_corpora/bmpsuite/x" "$fuzz_corpora/bmp-win1x" "$fuzz_build/seeds-bmp")
seeds_settings=("$root/fuzz/seeds/settings" "$fuzz_corpora/inih" "$fuzz_corpora/inih/tests")
seeds_challenge=("$root/challenges" "$root/fuzz/seeds/challenge")
seeds_progress=("$root/fuzz/seeds/progress")
seeds_clipboard=("$root/fuzz/seeds/clipboard")
seeds_codes=("$root/fuzz/seeds/codes")
seeds_pack=("$root/fuzz/seeds/pack")
seeds_ghost=("$root/fuzz/seeds/ghost")
seeds_solve=("$root/fuzz/seeds/solve")
seeds_figures=("$root/fuzz/seeds/figures" "$root/challenges")
max_len_arena=16384
max_len_bmp=70000
max_len_settings=4096
max_len_challenge=131072
max_len_progress=4096
max_len_clipboard=16384
max_len_codes=8192
max_len_pack=32768
max_len_ghost=16384
max_len_solve=4096
max_len_figures=8192

# The kept corpus of target $1 and its seeds, those that exist, one per line.
fuzz_inputs() {
  local seeds_var="seeds_$1[@]" d
  for d in "$root/fuzz/corpus/$1" "${!seeds_var}"; do
    if [ -d "$d" ]; then echo "$d"; fi
  done
}

# The longest input of target $1.
fuzz_max_len() {
  local var="max_len_$1"
  echo "${!var}"
}
