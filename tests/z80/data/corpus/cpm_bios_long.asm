; Der Kern eines CP/M-BIOS fuer den AC1: die Sprungleiste der siebzehn
; Einspruenge, gleich dahinter die Laufwerkstabellen; die Routinen fuer
; Lesen und Schreiben der RAM-Floppy laufen lange geradeaus.
CCP     EQU 0E400h
BDOS    EQU 0EC06h
IOBYTE  EQU 0003h
CDISK   EQU 0004h
        ORG 0F200h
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
dph:    DEFW 0,0,0,0,dirbuf,dpb,0,alv
dpb:    DEFW 32
        DEFB 3,7,0
        DEFW 127,31
        DEFB 80h,0
        DEFW 0,0
track:  DEFW 0
sector: DEFW 0
dma:    DEFW 80h
boot:   LD SP,80h
        LD HL,signon
bootl:  LD A,(HL)
        OR A
        JR Z,bootd
        LD C,A
        CALL conout
        INC HL
        JR bootl
bootd:  XOR A
        LD (IOBYTE),A
        LD (CDISK),A
wboot:  LD SP,80h
        LD A,0C3h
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
        PUSH AF
conw:   IN A,(04h)
        BIT 7,A
        JR NZ,conw
        POP AF
        RET
conout: LD A,C
        RST 10h
        RET
list:   RET
punch:  RET
reader: LD A,1Ah
        RET
home:   LD BC,0
settrk: LD (track),BC
        RET
seldsk: LD HL,0
        LD A,C
        OR A
        RET NZ
        LD HL,dph
        RET
setsec: LD (sector),BC
        RET
setdma: LD (dma),BC
        RET
; die Adresse in der RAM-Floppy: Spur * 32 + Sektor, mal 128
ramaddr:
        LD HL,(track)
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        LD DE,(sector)
        ADD HL,DE
        LD A,L
        OUT (0E6h),A
        LD A,H
        OUT (0E7h),A
        RET
read:   CALL ramaddr
        LD HL,(dma)
        LD B,128
        LD C,0E1h
        LD A,0
        OUT (0E0h),A
        INIR
        LD A,1
        OUT (0E0h),A
        XOR A
        OUT (0E6h),A
        OUT (0E7h),A
        LD (IOBYTE),A
        LD A,(CDISK)
        AND 0Fh
        LD (CDISK),A
        LD A,(sector)
        INC A
        LD (sector),A
        LD A,(track)
        LD (track),A
        LD A,(dma)
        LD (dma),A
        LD A,(dma+1)
        LD (dma+1),A
        LD A,0
        LD (sector+1),A
        LD (track+1),A
        OUT (0E0h),A
        XOR A
        RET
write:  PUSH BC
        CALL ramaddr
        POP BC
        LD HL,(dma)
        LD B,128
        LD C,0E1h
        LD A,2
        OUT (0E0h),A
        OTIR
        LD A,1
        OUT (0E0h),A
        XOR A
        OUT (0E6h),A
        OUT (0E7h),A
        LD A,(sector)
        INC A
        LD (sector),A
        LD A,(track)
        LD (track),A
        LD A,(dma)
        LD (dma),A
        LD A,(dma+1)
        LD (dma+1),A
        LD A,0
        LD (sector+1),A
        LD (track+1),A
        OUT (0E0h),A
        LD A,(CDISK)
        AND 0Fh
        LD (CDISK),A
        XOR A
        RET
listst: XOR A
        RET
sectran:
        LD H,B
        LD L,C
        RET
signon: DEFB 0Dh,0Ah
        DEFM "AC1 CP/M 2.2"
        DEFB 0Dh,0Ah,0
dirbuf: DEFS 128
alv:    DEFS 16
        END
