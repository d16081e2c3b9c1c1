# The peer of "protocol --chart": gnuplot drawing the same month from the same protocol
# file as a PNG of the same size: g, f and r of each day with points, a grid, a legend and
# titles. Usage: gnuplot -e "protocol='FILE'; output='OUT.png'" bench/month.gp
set terminal pngcairo size 800,500 font "Liberation Sans,9"
set output output
set datafile separator ";"
set title "Protokol o zakreslování slunečních skvrn"
set xlabel "den"
set ylabel "počet"
set xrange [0.5:31.5]
set xtics 1, 1, 31
set grid
set key outside right top
plot protocol skip 2 every ::0::30 using 1:6 with linespoints title "r", \
     protocol skip 2 every ::0::30 using 1:4 with linespoints title "g", \
     protocol skip 2 every ::0::30 using 1:5 with linespoints title "f"
