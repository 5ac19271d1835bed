#!/usr/bin/perl
# What the smokes read of a picture: the screen as xwd saved it (32 bits a
# pixel), or a picture the headless driver saved (a BMP of 24 bits).
#   screen-pixels.pl bounds FILE   the bounds of all that is not black,
#                                  "X0 Y0 X1 Y1" inclusive, or "none"
#   screen-pixels.pl message FILE  "FACE INK": the pixels of a message's
#                                  face (236, 236, 236), and of black ink
#                                  inside the face's bounds
use strict;
use warnings;

my ($what, $file) = @ARGV;
die "usage: screen-pixels.pl bounds|message FILE\n" unless defined $file && $what =~ /^(bounds|message)$/;
open my $in, '<:raw', $file or die "cannot read $file: $!\n";
my $d = do { local $/; <$in> };

# Each row as a list of 0xRRGGBB.
my ($w, $h, @rows);
if (substr($d, 0, 2) eq 'BM') {
    my $at = unpack('V', substr($d, 10, 4));
    my ($bw, $bh, undef, $bpp) = unpack('V l< v v', substr($d, 18, 12));
    die "a BMP of $bpp bits a pixel\n" unless $bpp == 24;
    ($w, $h) = ($bw, abs $bh);
    my $line = int(($w * 3 + 3) / 4) * 4;
    for my $y (0 .. $h - 1) {
        # Rows are stored bottom up unless the height is negative.
        my @c = unpack('C' . 3 * $w, substr($d, $at + ($bh > 0 ? $h - 1 - $y : $y) * $line, 3 * $w));
        $rows[$y] = [map { ($c[3 * $_ + 2] << 16) | ($c[3 * $_ + 1] << 8) | $c[3 * $_] } 0 .. $w - 1];
    }
} else {
    my @head = unpack('N25', $d);
    my ($size, $order, $bpp, $line, $colours) = @head[0, 7, 11, 12, 19];
    ($w, $h) = @head[4, 5];
    my $at = $size + 12 * $colours;
    die "an xwd of $bpp bits a pixel\n" unless $bpp == 24 || $bpp == 32;
    my $bytes = $bpp / 8;
    for my $y (0 .. $h - 1) {
        my @c = unpack('C' . $bytes * $w, substr($d, $at + $y * $line, $bytes * $w));
        # Each pixel's bytes from the lowest: blue, green, red, or the
        # other way round.
        my @at = $order ? map { $bytes - 1 - $_ } 0 .. 2 : (0, 1, 2);
        $rows[$y] = [map { my $p = $bytes * $_; ($c[$p + $at[2]] << 16) | ($c[$p + $at[1]] << 8) | $c[$p + $at[0]] } 0 .. $w - 1];
    }
}

# The bounds of the pixels for which the test holds.
sub bounds {
    my ($test) = @_;
    my ($x0, $y0, $x1, $y1, $n) = ($w, $h, -1, -1, 0);
    for my $y (0 .. $h - 1) {
        my $row = $rows[$y];
        for my $x (0 .. $w - 1) {
            next unless $test->($row->[$x]);
            $n++;
            $x0 = $x if $x < $x0;
            $x1 = $x if $x > $x1;
            $y0 = $y if $y < $y0;
            $y1 = $y if $y > $y1;
        }
    }
    return ($n, $x0, $y0, $x1, $y1);
}

if ($what eq 'bounds') {
    my ($n, @box) = bounds(sub { $_[0] != 0 });
    print $n ? "@box\n" : "none\n";
} else {
    my ($face, $x0, $y0, $x1, $y1) = bounds(sub { $_[0] == 0xECECEC });
    my $ink = 0;
    for my $y ($y0 .. $y1) {
        for my $x ($x0 .. $x1) { $ink++ if $rows[$y][$x] == 0 }
    }
    print "$face $ink\n";
}
