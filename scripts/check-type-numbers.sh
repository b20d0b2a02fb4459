#!/usr/bin/env bash
# Checks that no file of the repository writes the simulation types' bounds as numbers: the
# imported peak list is kPeakListType and "one past the catalogue" is kSimTypeCount
# (engine/sim_type_traits.h, engine/engine_globals.h). A new type goes before the peak list, so
# a number written for the peak list, for "outside the catalogue" or for "the last type with a
# button" goes on naming the old ones: a test then passes or fails for the wrong reason, a
# benchmark leaves the new type out, a fuzz target aborts far from the change.
# It finds the usual ways of writing one: a type compared with, bounded by or set to the number
# (also a group file's "Type=" line in a test's text, a number cast to int16_t, the type's
# integer), passed as a type argument, in a list of types, a case label of a switch on a type,
# and "type N", "N types", a range of types up to N in comments. A name that takes a type's
# value or gives one (t in "t = gSimType", "SelectType(t)", "gSimTypes[t]") counts as a type in
# the block where it does, so "if (t == P)" and a loop "t < C" over types are found too. Only
# the count's own definition may hold its number.
# This is a text check: it reads spellings, not the program, so a way of writing a type's
# number it does not know passes it. A reviewer still reads each change for numbers that stand
# for types; a new spelling found that way joins the patterns here and the check's test.
# Usage: scripts/check-type-numbers.sh [source-root]
set -euo pipefail
cd "${1:-"$(dirname "$0")/.."}"

count=$(sed -nE 's/^constexpr int kSimTypeCount = ([0-9]+);.*/\1/p' engine/engine_globals.h 2>/dev/null || true)
if [ -z "$count" ]; then
  echo "cannot read kSimTypeCount from engine/engine_globals.h"
  exit 1
fi
peak=$((count - 1))     # kPeakListType
last=$((count - 2))     # the last type with a button
n="($peak|$count)"
# The number bare or cast: P, int16_t{P}, int(C), static_cast<int16_t>(P).
cast="(?:(?:u?int\w*|short|long|unsigned|size_t|static_cast<[^<>]*>)\s*[({]\s*)?"
nv="$cast$n\b"
lv="$cast$last\b"
patterns=(
  "\w*[Tt]ype\w*(\[[^]]*\])?\)?\s*(==|!=|<=|>=|<|>|=)\s*$nv"     # type == P, kTypes = C, "Type=P"
  "\b$n\s*(==|!=|<=|>=|<|>)\s*\w*[Tt]ype"                        # P == type
  "[Tt]ype\w*\s*(<=|>=|<|>)\s*$lv"                               # type >= P - 1, type <= P - 1
  "\b$last\s*(<=|>=|<|>)\s*\w*[Tt]ype"                           # P - 1 <= type
  "\w*Type\w*\s*\(([^()]*,)?\s*$nv\s*[,)]"                       # SelectType( P ), SimTypeSetup(rec, C)
  "[Tt]ype\w*,\s*$nv\s*\)"                                       # EXPECT_EQ(gSimType, P)
  "[Tt]ype\s*:\s*\{([^{}]|\{[^{}]*\})*\b$n\b"                    # for (type : {int16_t{-1}, C})
  "\w*[Tt]ype\w*\s*\{\s*$nv\s*\}"                                # kTypes{C}
  "\bint16_t\s*[({]\s*$n\s*[)}]"                                 # int16_t{P}: the type's integer
  "\btypes?\s+$n\b"                                              # "type P"
  "\b$n\s+(simulation\s+)?types?\b"                              # "C simulation types"
  "[Tt]ypes?\b[^.;\n]{0,60}(\b0|-1)\s*(\.\.|to)\s*($last|$peak)\b"  # "types 0..P", "from -1 to P"
  "\b$peak\s+(imported\s+)?peak"                                 # "P imported peak list"
)
pattern=$(IFS='|'; echo "${patterns[*]}")

# What a line cannot show, read from each file whole: the case labels of a switch whose subject
# is a type, and the names that take or give a type's value compared with or set to a bound
# within their block. Writes "file:line:text" as grep does.
blocks=$(cat <<'PERL'
use strict; use warnings;
my ($peak, $count, $last, $cast) = @ARGV;
my $n = qr/(?:$peak|$count)\b/;
my $nv = qr/$cast$n/;
my $lv = qr/$cast$last\b/;
my %seen;
while (my $file = <STDIN>) {
  chomp $file;
  open(my $fh, '<', $file) or next;
  my $text = do { local $/; <$fh> };
  next if !defined $text || $text =~ /\0/;
  # Each opening brace with its partner (the end of the file for one left open).
  my (%close, @open);
  while ($text =~ /([{}])/g) {
    if ($1 eq '{') { push @open, $-[0] } elsif (@open) { $close{pop @open} = $-[0] }
  }
  $close{$_} = length $text for @open;
  my @braces = sort { $a <=> $b } keys %close;
  # The blocks holding a place, innermost first.
  my $around = sub {
    my $at = shift;
    return reverse grep { $_ < $at && $close{$_} > $at } @braces;
  };
  # Where a name counts as a type: its block, from the line that opens it (a loop's header).
  my $span = sub {
    my ($inner) = $around->(shift);
    return (0, length $text) unless defined $inner;
    return (rindex($text, "\n", $inner) + 1, $close{$inner});
  };
  my $report = sub {
    my $at = shift;
    my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
    my $start = rindex($text, "\n", $at - 1) + 1;
    my $end = index($text, "\n", $at);
    $end = length $text if $end < 0;
    my $key = "$file:$line";
    print "$key:", substr($text, $start, $end - $start), "\n" unless $seen{$key}++;
  };
  # Names that take a type's value (t = gSimType), give one (gSimType = t) or stand for one
  # (SelectType(t), gSimTypes[t]).
  my @names;
  while ($text =~ /\b([A-Za-z_]\w*)\s*=(?!=)\s*(?:\w|\.|->)*[Tt]ype\w*(?:\(\))?\s*[;,)]/g) {
    push @names, [$1, $-[0]];
  }
  while ($text =~ /[Tt]ype\w*(?:\[[^\]]*\])?\s*=(?!=)\s*([A-Za-z_]\w*)\s*;/g) { push @names, [$1, $-[0]] }
  while ($text =~ /[Tt]ype\w*\s*\[\s*([A-Za-z_]\w*)\s*(?:[-+]\s*\d+\s*)?\]/g) { push @names, [$1, $-[0]] }
  while ($text =~ /\w*Type\w*\s*\(([^()]*)\)/g) {
    my ($arguments, $at) = ($1, $-[0]);
    push @names, [$_, $at] for $arguments =~ /(?:^|,)\s*([A-Za-z_]\w*)\s*(?=,|$)/g;
  }
  my %spans;
  for (@names) {
    my ($name, $at) = @$_;
    next if $name =~ /[Tt]ype/;
    my ($from, $to) = $span->($at);
    push @{$spans{$name}}, [$from, $to];
    my $scope = substr($text, $from, $to - $from);
    while ($scope =~ /(?<![\w.>])\Q$name\E\s*(?:==|!=|<=|>=|<|>|=(?!=))\s*$nv
                      |(?<![\w.>])\Q$name\E\s*(?:<=|>=|<|>)\s*$lv
                      |(?<!\w)$n\s*(?:==|!=|<=|>=|<|>)\s*\Q$name\E\b
                      |(?<!\w)$last\s*(?:<=|>=|<|>)\s*\Q$name\E\b/xg) {
      $report->($from + $-[0]);
    }
  }
  # Case labels of a switch on a type (or on a name that stands for one); a label belongs to
  # the innermost switch around it.
  my %subject;
  while ($text =~ /\bswitch\s*(\(((?:[^()]++|(?1))*)\))\s*\{/g) { $subject{$+[0] - 1} = $2 }
  while ($text =~ /\bcase\s+((?:[^:;]|::)+?)\s*:(?!:)/g) {
    my ($label, $at) = ($1, $-[0]);
    next unless $label =~ /(?<!\w)$cast$n/;
    my ($switch) = grep { exists $subject{$_} } $around->($at);
    next unless defined $switch;
    my $on = $subject{$switch};
    my $named = $on =~ /^\s*([A-Za-z_]\w*)\s*$/ &&
                grep { $_->[0] < $switch && $switch < $_->[1] } @{$spans{$1} // []};
    $report->($at) if $on =~ /[Tt]ype/ || $named;
  }
}
PERL
)

# Every file git knows or would add; a failing git call (no repository) fails the check.
files=$(git -c core.quotePath=false ls-files --cached --others --exclude-standard)
files=$(printf '%s\n' "$files" | sed '/^$/d')
lines=$(printf '%s\n' "$files" | xargs -d '\n' -r grep -nIP -- "$pattern" /dev/null || true)
whole=$(printf '%s\n' "$files" | perl -e "$blocks" "$peak" "$count" "$last" "$cast")
found=$(printf '%s\n%s\n' "$lines" "$whole" | sed '/^$/d' |
        grep -vE '^engine/engine_globals\.h:[0-9]+:constexpr int kSimTypeCount = ' |
        sort -t: -k1,1 -k2,2n -u || true)
if [ -n "$found" ]; then
  echo "$found"
  echo "a simulation type written as a number ($peak is kPeakListType, $count kSimTypeCount," \
       "$last kTypeButtonCount - 1): name it, so that a new type moves it along"
  exit 1
fi
echo "no simulation type is written as a number"
