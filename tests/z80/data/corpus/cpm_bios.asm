; Ein CP/M-BIOS fuer einen AC1 mit RAM-Floppy: die Sprungleiste der
; siebzehn Einspruenge, die niemand in der Datei aufruft, Parametertabellen
; der Laufwerke und die Routinen.
CCP     EQU 0D400h
BDOS    EQU 0DC06h
IOBYTE  EQU 0003h
CDISK   EQU 0004h
        ORG 0EA00h
bios:   JP boot
wbootv: JP wboot
        JP const
        JP conin
        JP conout
        JP list
        JP punch
        JP reader
        JP home
        JP seldsk
        JP settrk
        JP setsec
        JP setdma
        JP read
        JP write
        JP listst
        JP sectran
dph0:   DEFW xlt0,0,0,0,dirbuf,dpb0,csv0,alv0
dph1:   DEFW xlt0,0,0,0,dirbuf,dpb0,csv1,alv1
dpb0:   DEFW 26
        DEFB 3,7,0
        DEFW 242,63
        DEFB 0C0h,0
        DEFW 16,2
xlt0:   DEFB 1,7,13,19,25,5,11,17,23,3,9,15,21
        DEFB 2,8,14,20,26,6,12,18,24,4,10,16,22
signon: DEFM "AC1 CP/M 2.2 BIOS"
        DEFB 0Dh,0Ah,0
boot:   LD SP,80h
        LD HL,signon
        CALL prmsg
        XOR A
        LD (IOBYTE),A
        LD (CDISK),A
        JR gocpm
wboot:  LD SP,80h
        LD A,0E0h
        OUT (0E0h),A
        LD HL,0
        LD DE,CCP
        LD BC,1600h
wbl:    LD A,L
        OUT (0E6h),A
        LD A,H
        OUT (0E7h),A
        IN A,(0E1h)
        LD (DE),A
        INC HL
        INC DE
        DEC BC
        LD A,B
        OR C
        JR NZ,wbl
gocpm:  LD A,0C3h
        LD (0),A
        LD HL,wbootv
        LD (1),HL
        LD (5),A
        LD HL,BDOS
        LD (6),HL
        LD BC,80h
        CALL setdma
        LD A,(CDISK)
        LD C,A
        JP CCP
const:  IN A,(04h)
        AND 80h
        RET Z
        LD A,0FFh
        RET
conin:  IN A,(04h)
        BIT 7,A
        JR Z,conin
        AND 7Fh
        RET
conout: LD A,C
        RST 10h
        RET
list:   RET
punch:  RET
reader: LD A,1Ah
        RET
listst: XOR A
        RET
home:   LD BC,0
settrk: LD (track),BC
        RET
seldsk: LD HL,0
        LD A,C
        CP 2
        RET NC
        LD (disk),A
        LD HL,dph0
        OR A
        RET Z
        LD HL,dph1
        RET
setsec: LD (sector),BC
        RET
setdma: LD (dma),BC
        RET
sectran:
        EX DE,HL
        ADD HL,BC
        LD L,(HL)
        LD H,0
        RET
read:   CALL seek
        LD HL,(dma)
        LD B,128
rdl:    IN A,(0E1h)
        LD (HL),A
        INC HL
        DJNZ rdl
        XOR A
        RET
write:  CALL seek
        LD HL,(dma)
        LD B,128
wrl:    LD A,(HL)
        OUT (0E1h),A
        INC HL
        DJNZ wrl
        XOR A
        RET
seek:   LD HL,(track)
        LD DE,26
        CALL mult
        LD DE,(sector)
        ADD HL,DE
        LD A,L
        OUT (0E6h),A
        LD A,H
        OUT (0E7h),A
        LD A,(disk)
        ADD A,0E2h
        LD C,A
        OUT (C),A
        RET
mult:   LD B,H
        LD C,L
        LD HL,0
mloop:  LD A,D
        OR E
        RET Z
        ADD HL,BC
        DEC DE
        JR mloop
prmsg:  LD A,(HL)
        OR A
        RET Z
        LD C,A
        CALL conout
        INC HL
        JR prmsg
track:  DEFW 0
sector: DEFW 0
dma:    DEFW 80h
disk:   DEFB 0
dirbuf: DEFS 128
csv0:   DEFS 16
csv1:   DEFS 16
alv0:   DEFS 31
alv1:   DEFS 31
        END
