; Ein kleines CP/M-BIOS fuer den AC1 mit einer RAM-Disk als Laufwerk A und
; einer Diskette als B: die Kopfbloecke der Laufwerke liegen hintereinander,
; SELDSK rechnet den Kopfblock aus der Laufwerksnummer mal 16; Puffer,
; Pruef- und Belegungsvektoren liegen hinter dem BIOS im Speicher, nicht
; in der Datei. Nur B hat eine Sektorversatztabelle.
CCP     EQU 0DC00h
BDOS    EQU 0E406h
IOBYTE  EQU 0003h
CDISK   EQU 0004h
DIRBF   EQU 0FC00h
CSVA    EQU 0FC80h
ALVA    EQU 0FC90h
CSVB    EQU 0FCB0h
ALVB    EQU 0FCC0h
        ORG 0F200h
        JP boot
        JP wboot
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
boot:   XOR A
        LD (IOBYTE),A
        LD (CDISK),A
wboot:  LD SP,80h
        LD A,0C3h
        LD (0),A
        LD HL,0F203h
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
list:
punch:  RET
reader: LD A,1Ah
        RET
listst: XOR A
        RET
home:   LD BC,0
settrk: LD (track),BC
        RET
setsec: LD (sector),BC
        RET
setdma: LD (dma),BC
        RET
sectran:
        LD A,D
        OR E
        JR Z,sect1
        EX DE,HL
        ADD HL,BC
        LD L,(HL)
        LD H,0
        RET
sect1:  LD H,B
        LD L,C
        INC HL
        RET
seldsk: LD HL,0
        LD A,C
        CP 2
        RET NC
        LD (disk),A
        LD L,C
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        LD DE,dpbase
        ADD HL,DE
        RET
; RAM-Disk: Spur und Sektor waehlen Bank und Adresse, 128 Bytes je Sektor
read:   CALL bank
        LD HL,(dma)
        LD B,128
read1:  IN A,(0E4h)
        LD (HL),A
        INC HL
        DJNZ read1
        XOR A
        RET
write:  CALL bank
        LD HL,(dma)
        LD B,128
write1: LD A,(HL)
        OUT (0E4h),A
        INC HL
        DJNZ write1
        XOR A
        RET
bank:   LD A,(track)
        OUT (0E0h),A
        LD A,(sector)
        OUT (0E6h),A
        XOR A
        OUT (0E7h),A
        RET
track:  DEFW 0
sector: DEFW 0
dma:    DEFW 80h
disk:   DEFB 0
dpbase: DEFW 0,0,0,0,DIRBF,dpba,CSVA,ALVA
        DEFW xltb,0,0,0,DIRBF,dpbb,CSVB,ALVB
dpba:   DEFW 32
        DEFB 3,7,0
        DEFW 127,31
        DEFB 80h,0
        DEFW 0,0
dpbb:   DEFW 26
        DEFB 3,7,0
        DEFW 242,63
        DEFB 0C0h,0
        DEFW 16,2
xltb:   DEFB 1,7,13,19,25,5,11,17,23,3,9,15,21
        DEFB 2,8,14,20,26,6,12,18,24,4,10,16,22
        END
