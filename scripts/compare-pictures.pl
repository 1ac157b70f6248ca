#!/usr/bin/perl
# Compares two window pictures as xwd writes them (32 bits per pixel, TrueColor) and prints how
# many pixels differ at all and the largest difference of a colour channel, in levels:
#   scripts/compare-pictures.pl a.xwd b.xwd   -> "1024x768 differing 12 largest 3"
# Fails when the sizes differ. Plain Perl without modules, as scripts/window-pixels.pl.
use strict;
use warnings;

sub readPicture {
    my ($name) = @_;
    open(my $in, "<:raw", $name) or die "compare-pictures: cannot read $name\n";
    local $/;
    my $data = <$in>;
    close($in);
    die "compare-pictures: $name is no picture\n" unless defined $data && length($data) >= 100;
    my @header = unpack("N25", $data);
    my ($headerSize, $width, $height, $byteOrder, $bitsPerPixel, $bytesPerLine, $colours) =
        @header[0, 4, 5, 7, 11, 12, 19];
    die "compare-pictures: $name: $bitsPerPixel bits per pixel, only 32 are read\n" unless $bitsPerPixel == 32;
    my $start = $headerSize + 12 * $colours;
    my $format = $byteOrder == 0 ? "V" : "N";
    my @rows;
    for my $y (0 .. $height - 1) {
        push @rows, [unpack("x" . ($start + $y * $bytesPerLine) . " $format$width", $data)];
    }
    return ($width, $height, \@rows);
}

die "usage: compare-pictures.pl A.xwd B.xwd\n" unless @ARGV == 2;
my ($w1, $h1, $a) = readPicture($ARGV[0]);
my ($w2, $h2, $b) = readPicture($ARGV[1]);
die "compare-pictures: sizes differ: ${w1}x$h1 and ${w2}x$h2\n" unless $w1 == $w2 && $h1 == $h2;
my ($differing, $largest) = (0, 0);
for my $y (0 .. $h1 - 1) {
    my ($ra, $rb) = ($a->[$y], $b->[$y]);
    for my $x (0 .. $w1 - 1) {
        my ($p, $q) = ($ra->[$x] & 0xffffff, $rb->[$x] & 0xffffff);
        next if $p == $q;
        $differing++;
        for my $shift (0, 8, 16) {
            my $d = abs((($p >> $shift) & 0xff) - (($q >> $shift) & 0xff));
            $largest = $d if $d > $largest;
        }
    }
}
print "${w1}x$h1 differing $differing largest $largest\n";
