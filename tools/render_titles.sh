#!/usr/bin/env bash
# Renders the songs' Bengali title pictures (250 x 30, dark text on white) into
# resources/titles/: c1.png to c36.png by song number, cx.png for "Salve Regina".
# Needs ImageMagick built with Pango (for Bengali shaping) and fonts-lohit-beng-bengali.
set -euo pipefail
cd "$(dirname "$0")/.."

convert=/usr/bin/convert # not the stand-in that may come first on PATH
font="Lohit Bengali"
out=resources/titles
width=250
height=30
margin=6
largest_point_size=15
smallest_point_size=8

fc-list | grep "$font" >/dev/null || { echo "font '$font' not installed" >&2; exit 1; }
"$convert" -list format | grep PANGO >/dev/null || { echo "ImageMagick lacks Pango" >&2; exit 1; }
mkdir -p "$out"

# Each title translates the hymn's Latin first line; the two optional hymns,
# which have none, are named after their hour.
titles=(
    "c1|ঊর্ধ্বলোক থেকে আগত বাণী"                 # Verbum supernum prodiens
    "c2|দেখ, স্পষ্ট কণ্ঠ ধ্বনিত হয়"                  # Vox clara ecce intonat
    "c3|নক্ষত্রের দয়াময় স্রষ্টা"                     # Conditor alme siderum
    "c4|শাশ্বত ঈশ্বরত্বের দয়াময় স্রষ্টা"              # Conditor aeternae Deitatis alme
    "c5|শিশুকে দেখে জ্ঞানী পুরুষেরা"                 # Magi videntes parvulum
    "c6|সূর্যোদয়ের প্রান্ত থেকে"                      # A solis ortus cardine
    "c7|খ্রিস্ট, সকলের মুক্তিদাতা"                    # Christe redemptor omnium
    "c8|রহস্যময় রীতিতে দীক্ষিত"                     # Ex more docti mystico
    "c9|এখনই সেই গ্রহণযোগ্য সময়"                   # Nunc tempus acceptabile
    "c10|গাও জিহ্বা, গৌরবময়ের গান"                 # Pange lingua gloriosi
    "c11|এখন, হে খ্রিস্ট, ন্যায়ের সূর্য"               # Iam Christe sol iustitiae
    "c12|ত্রিশ বছর যখন পূর্ণ হল"                     # Lustra sex qui iam peracta
    "c13|যে প্রহরে খ্রিস্ট তৃষ্ণার্ত হলেন"              # Qua Christus hora sitiit
    "c14|রাজার পতাকা এগিয়ে চলে"                     # Vexilla regis prodeunt
    "c15|এই তো ঈশ্বরের সত্য দিন"                    # Hic est dies verus Dei
    "c16|আলোর ঊষা রাঙা হয়ে ওঠে"                    # Aurora lucis rutilat
    "c17|মেষশাবকের ভোজে প্রস্তুত"                    # Ad cenam Agni providi
    "c18|সকলের প্রার্থনায় আকাঙ্ক্ষিত"                  # Optatus votis omnium
    "c19|এসো হে স্রষ্টা আত্মা"                        # Veni creator Spiritus
    "c20|এখন মধ্যরাতের সময়"                         # Mediae noctis tempus est
    "c21|স্বাগতম, হে দিন"                            # Salve dies
    "c22|আলোর শ্রেষ্ঠ স্রষ্টা"                          # Lucis creator optime
    "c23|পিতার মহিমার দীপ্তি"                         # Splendor paternae gloriae
    "c24|আকাশের অসীম স্রষ্টা"                        # Immense coeli conditor
    "c25|আলোর তারা এখন উদিত"                       # Iam lucis orto sidere
    "c26|পৃথিবীর মহান স্রষ্টা"                         # Telluris ingens conditor
    "c27|রাত্রি ও অন্ধকার"                             # Nox et tenebrae
    "c28|স্বর্গের পরম পবিত্র ঈশ্বর"                     # Coeli Deus sanctissime
    "c29|দেখ, সূর্য উঠছে"                             # Sol ecce surgit
    "c30|মহাশক্তির ঈশ্বর"                            # Magnae Deus potentiae
    "c31|স্বর্গের চিরন্তন মহিমা"                        # Aeterna coeli gloria
    "c32|ঈশ্বর, মানুষের নির্মাতা"                       # Plasmator hominis Deus
    "c33|ঊষা এখন আকাশে আলো ছড়ায়"                   # Aurora iam spargit polum
    "c34|আনন্দময় আলো"                              # Lux jucunda
    "c35|ঐচ্ছিক প্রভাতী স্তোত্র"                        # optional hymn, Lauds
    "c36|ঐচ্ছিক সান্ধ্য স্তোত্র"                         # optional hymn, Vespers
    "cx|প্রণাম, হে রাণী"                              # Salve Regina
)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

render() { # title point-size file
    "$convert" -background white -fill black \
        pango:"<span font_family=\"$font\" size=\"$(($2 * 1024))\">$1</span>" "$3"
}

for entry in "${titles[@]}"; do
    name=${entry%%|*}
    title=${entry#*|}
    # The largest size that fits, so long titles shrink instead of being cut.
    size=$largest_point_size
    while :; do
        render "$title" "$size" "$tmp/text.png"
        read -r w h < <("$convert" "$tmp/text.png" -format "%w %h\n" info:)
        if ((w <= width - 2 * margin && h <= height)) || ((size == smallest_point_size)); then
            break
        fi
        size=$((size - 1))
    done
    "$convert" -size "${width}x${height}" xc:white "$tmp/text.png" -gravity center -composite \
        -strip -define png:exclude-chunks=date,time "PNG24:$out/$name.png"
    echo "$name.png: $size pt, text ${w}x${h}"
done
