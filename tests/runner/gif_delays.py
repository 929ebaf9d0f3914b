# The total delay of a GIF file in hundredths of a second, its number of images and its
# longest delay, read from its graphic control extensions. usage: gif_delays.py FILE.gif
import sys
b=open(sys.argv[1],'rb').read()
i=13
flags=b[10]
if flags&0x80: i+=3*(2<<(flags&7))
delays=[]; frames=0
while i<len(b):
    c=b[i]
    if c==0x21:
        lab=b[i+1]; i+=2
        if lab==0xF9: delays.append(b[i+2]|(b[i+3]<<8))
        while b[i]!=0: i+=b[i]+1
        i+=1
    elif c==0x2C:
        frames+=1
        f=b[i+9]; i+=10
        if f&0x80: i+=3*(2<<(f&7))
        i+=1
        while b[i]!=0: i+=b[i]+1
        i+=1
    elif c==0x3B: break
    else: raise SystemExit('bad byte %d at %d'%(c,i))
print(sum(delays), frames, max(delays) if delays else 0)
