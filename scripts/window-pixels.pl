#!/usr/bin/perl
# Reads a window's picture as xwd writes it (32 bits per pixel, TrueColor) on standard input and
# prints its size and how many pixels are lit and how many are of each colour asked for:
#   xwd -silent -id WINDOW | scripts/window-pixels.pl ffff00 00ff00
#   -> "1024x768 lit 51234 ffff00 40321 00ff00 0"
# Plain Perl without modules, so that it runs on a minimal Debian (perl-base).
use strict;
use warnings;

binmode STDIN;
local $/;
my $data = <STDIN>;
die "window-pixels: no picture on standard input\n" unless defined $data && length($data) >= 100;

# The header is 25 big-endian 32-bit fields, then the window's name
my @header = unpack("N25", $data);
my ($headerSize, $width, $height, $byteOrder, $bitsPerPixel, $bytesPerLine, $colours) =
    @header[0, 4, 5, 7, 11, 12, 19];
die "window-pixels: $bitsPerPixel bits per pixel, only 32 are read\n" unless $bitsPerPixel == 32;

my $start = $headerSize + 12 * $colours;
my $format = $byteOrder == 0 ? "V" : "N";
my %wanted = map { (hex($_) => 0) } @ARGV;
my $lit = 0;
for my $y (0 .. $height - 1) {
    for my $pixel (unpack("x" . ($start + $y * $bytesPerLine) . " $format$width", $data)) {
        my $rgb = $pixel & 0xffffff;
        $lit++ if $rgb != 0;
        $wanted{$rgb}++ if exists $wanted{$rgb};
    }
}
print "${width}x$height lit $lit", map({ sprintf(" %06x %d", hex($_), $wanted{hex($_)}) } @ARGV), "\n";
