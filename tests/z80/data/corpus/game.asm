; Ein Spiel fuer den AC1: Interrupttabelle fuer IM 2, Figuren als Bitmuster,
; ein Spielfeld, Tonhoehen als Worte, die zufaellig wie Adressen im Programm
; aussehen, und Texte ueber RST 18h. Viele der Daten lesen sich als Befehle.
CURSOR  EQU 1800h
SCREEN  EQU 1000h
        ORG 2000h
        JP start
        DEFB 0,9,'S',0Dh
start:  DI
        LD SP,1856h
        LD A,high ivt
        LD I,A
        IM 2
        LD A,low ivt
        OUT (00h),A
        LD A,0A7h
        OUT (00h),A
        LD A,10h
        OUT (00h),A
        EI
        RST 18h
        DEFB 0Ch
        DEFM "KAEFERJAG","D"+80h
        CALL drawfield
game:   CALL readkey
        CALL move
        CALL checkhit
        JR NC,game
        CALL sound
        LD HL,(score)
        INC HL
        LD (score),HL
        LD A,(lives)
        DEC A
        LD (lives),A
        JR NZ,game
        RST 18h
        DEFM "SPIEL ZUEND","E"+80h
        RET
readkey:
        IN A,(04h)
        BIT 7,A
        RET Z
        AND 7Fh
        LD (key),A
        RET
move:   LD A,(key)
        LD HL,(pos)
        CP 'A'
        JR NZ,mv1
        DEC HL
mv1:    CP 'D'
        JR NZ,mv2
        INC HL
mv2:    LD (pos),HL
        LD DE,figure
        LD B,8
mvl:    LD A,(DE)
        LD (HL),A
        INC DE
        INC HL
        DJNZ mvl
        RET
checkhit:
        LD HL,(pos)
        LD DE,(enemy)
        OR A
        SBC HL,DE
        SCF
        RET Z
        CCF
        RET
sound:  LD HL,notes
        LD B,6
snl:    LD E,(HL)
        INC HL
        LD D,(HL)
        INC HL
        PUSH BC
        LD B,40h
snt:    LD A,B
        OUT (05h),A
        PUSH DE
sdl:    DEC DE
        LD A,D
        OR E
        JR NZ,sdl
        POP DE
        DJNZ snt
        POP BC
        DJNZ snl
        RET
drawfield:
        LD HL,field
        LD DE,SCREEN
        LD BC,0040h
        LDIR
        RET
isr:    PUSH AF
        PUSH HL
        LD HL,(ticks)
        INC HL
        LD (ticks),HL
        POP HL
        POP AF
        EI
        RETI
        DEFS 0F8h-(($-2000h) & 0FFh)
ivt:    DEFW isr
        DEFW isr
notes:  DEFW 2045h,20E6h,2111h,2137h,2045h,2100h
figure: DEFB 18h,3Ch,7Eh,0DBh,0FFh,24h,5Ah,81h
enemy2: DEFB 0C3h,0E7h,7Eh,3Ch,3Ch,7Eh,0E7h,0C3h
field:  DEFB 23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h
        DEFB 23h,20h,20h,2Ah,20h,20h,20h,20h,20h,20h,2Ah,20h,20h,20h,20h,23h
        DEFB 23h,20h,20h,20h,20h,2Ah,20h,20h,20h,20h,20h,20h,2Ah,20h,20h,23h
        DEFB 23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h,23h
levels: DEFB 3Eh,05h,0C9h,3Eh,07h,0C9h,3Eh,09h,0C9h
score:  DEFW 0
lives:  DEFB 3
key:    DEFB 0
pos:    DEFW 1200h
enemy:  DEFW 1220h
ticks:  DEFW 0
        END
